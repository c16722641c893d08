#pragma once
// The command-line front of the UI-class generator:
//   brinmor4_uiclass --nodes FILE --template FILE --out DIR
//                    [--process SimpleUIProcess|VyrUIProcess] [--class NAME]
// The node file is JSON: {"className": "...", "process": "...", "nodes":
// [{"path": "Panel/StartBtn", "component": "Button", "variableName": "...",
// "autoBinding": true, "bindMethodName": "..."}]}; the command-line options
// win over the file's className and process. Returns the exit status and
// writes errors to `err`.

#include <ostream>
#include <string>
#include <vector>

namespace VyrGame {

int RunUIClassTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace VyrGame
