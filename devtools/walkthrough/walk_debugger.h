#pragma once
// The walkthrough runner's commands for the debug window "DEBUGGER" on the
// kept object "Debugger" (made by the Debug scene's DebugLogCtrl):
//   debugger click TEXT    clicks the window's button labelled TEXT, else the
//                          first whose label starts with TEXT ("FPS:")
//   debugger shows TEXT    fails unless a line of the window starts with TEXT
//   debugger hidden        fails unless the window is closed or missing
// The window is an immediate-mode overlay with no scene objects to hit, so
// the runner clicks its computed buttons directly.

#include <string>
#include <vector>

namespace Brinmor4::walk {

bool IsDebuggerCommand(const std::string& head);
// Empty when the words make a valid command, else the error.
std::string ParseDebuggerCommand(const std::vector<std::string>& words);
// Runs a parsed command; empty on success, else the error.
std::string RunDebuggerCommand(const std::vector<std::string>& words);

}  // namespace Brinmor4::walk
