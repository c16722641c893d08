#pragma once
// ITreeTask: what every game tree node tells the tree editor about itself.

#include <string>

namespace VyrGame {

class ITreeTask {
  public:
    virtual ~ITreeTask() = default;
    // A short description of the node's settings.
    virtual std::string CheckNodeComment() = 0;
};

}  // namespace VyrGame
