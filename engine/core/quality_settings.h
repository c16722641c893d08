#pragma once
// The graphics quality level: an index into the project's quality names
// (content/project.json), or into "Very Low" to "Very High" when the project
// names none. It starts at 2 and always stays inside the list. Nothing in the
// engine draws differently by level yet; the debug window and the options
// screen show it.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
  public:
    static const std::vector<std::string>& Names();
    static int Level();
    // Clamped to the list of names.
    static void SetLevel(int level);
    static void ResetForTests();
};

}  // namespace engine
