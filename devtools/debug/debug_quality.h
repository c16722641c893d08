#pragma once
// The graphics quality level the debug window shows and steps: the engine's
// level (engine/core/quality_settings.h). The level
// names come from the project settings; without any the five names
// "Very Low" to "Very High" are used. The level starts at 2 and stays inside
// the list.

#include <string>
#include <vector>

namespace VyrGame {

class DebugQuality {
public:
    static const std::vector<std::string>& Names();
    static int Level();
    // Clamped to the list of names.
    static void SetLevel(int level);
    static void IncreaseLevel() { SetLevel(Level() + 1); }
    static void DecreaseLevel() { SetLevel(Level() - 1); }
    static void ResetForTests();
};

}  // namespace VyrGame
