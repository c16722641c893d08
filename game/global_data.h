#pragma once
// The play-through round, kept in the settings store under "Round" as "1" or
// "2" (absent reads as "1").

#include <string>
#include <string_view>

#include "framework_data/util/singleton.h"

namespace Brinmor4 {

class GlobalData : public VyrGame::Singleton<GlobalData> {
  public:
    static std::string Round();
    static void SetRound(std::string_view round);
    // Exact text comparison.
    static bool IsOnRound(std::string_view round) { return Round() == round; }
};

}  // namespace Brinmor4
