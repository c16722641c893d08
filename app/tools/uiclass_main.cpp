// brinmor4_uiclass: writes a screen class from a node list and a template.
#include <iostream>
#include <string>
#include <vector>

#include "devtools/uiclass/ui_class_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return VyrGame::RunUIClassTool(args, std::cout, std::cerr);
}
