#pragma once
// Walkthrough conditions for screens and the game's end:
//   colour SELECTOR = R G B A   the selected label's colour (UI text, else
//                               mesh text), each channel within 0.002
//   covered                     the camera cover is fully up (alpha 1)
//   quit                        the game has quit (its stores are written in
//                               the quit frame; `save` then reads the files)
//   files-unchanged             every file under the data folder's
//                               "savedatas" holds what it held at the last
//                               checkpoint, and no file came or went

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "devtools/walkthrough/walk_script.h"

namespace engine {
class SceneObject;
}

namespace Brinmor4::walk {

bool IsScreenCondition(const std::string& head);
// Empty when the words make a valid condition, else the error.
std::string ParseScreenCondition(const std::vector<std::string>& words, std::size_t first, std::size_t end,
                                 Condition& out);

// The store files' contents by name.
using FileSnapshot = std::map<std::string, std::string>;
FileSnapshot SnapshotSaveFiles(const std::filesystem::path& dataDir);

bool CheckColour(const Condition& c, engine::SceneObject& object, std::string& found);
bool CheckCovered(std::string& found);
bool CheckFilesUnchanged(const FileSnapshot& before, const std::filesystem::path& dataDir, std::string& found);

}  // namespace Brinmor4::walk
