#pragma once
// Save keys that the game's code names. Each value equals its own name.

#include <string_view>

namespace Brinmor4 {

struct GlobalConst {
    // The held prop in the game-wide save section.
    static constexpr std::string_view PropID = "PropID";
    // Settings-store keys: first start, and a game that can be resumed.
    static constexpr std::string_view PlayFirstTime = "PlayFirstTime";
    static constexpr std::string_view ContainsGame = "ContainsGame";
};

}  // namespace Brinmor4
