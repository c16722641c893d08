#pragma once
// The walkthrough runner's key presses, for screens driven by the arrow
// keys and the space bar:
//   key left|right|up|down|space|return   presses and releases the key
// (down at the next frame, up at the one after; the runner steps both).

#include <string>
#include <vector>

namespace Brinmor4::walk {

bool IsKeyCommand(const std::string& head);
// Empty when the words make a valid command, else the error.
std::string ParseKeyCommand(const std::vector<std::string>& words);
// Queues the press and release; empty on success, else the error.
std::string RunKeyCommand(const std::vector<std::string>& words);

}  // namespace Brinmor4::walk
