/*
 * Decides from the component's name which nodes may be bound automatically, and derives default
 * member and handler names.
 */
#include "devtools/uiclass/ui_node_data.h"

#include <cctype>

namespace VyrGame {

bool UINodeData::IsCanAutoBinding() const {
    return component == "Button" || component == "Toggle" || component == "Dropdown" || component == "InputField" ||
           component == "Slider";
}

std::string UINodeData::DefaultVariableName(std::string_view objectName) {
    std::string out(objectName);
    // The cast keeps a negative char out of tolower, where it would be undefined behaviour.
    if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string UINodeData::DefaultBindMethodName(std::string_view variableName) {
    // "startBtn" becomes "OnStartBtnHandle"; an empty name gives "OnHandle".
    std::string name(variableName);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "On" + name + "Handle";
}

}  // namespace VyrGame
