#pragma once
// The marker interface of a screen's show parameter: any record handed to a
// screen when it is shown derives from it (the game's confirm and info
// windows take such records). Passed as std::shared_ptr<IUIParam>, which
// may be null.

#include <memory>

namespace VyrGame {

class IUIParam {
  public:
    virtual ~IUIParam() = default;
};

using UIParamPtr = std::shared_ptr<IUIParam>;

}  // namespace VyrGame
