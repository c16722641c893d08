#pragma once
// UINodeData: one element of a screen that the generated screen class
// needs: the member's name, the UI component's class name and the object's
// path below the screen's root, whether the generated code hooks the
// element's event, and the handler's name.

#include <string>
#include <string_view>

namespace VyrGame {

struct UINodeData {
    std::string variableName;
    // The component's class name ("Button", "Slider", "Text", ...); empty
    // when the node has no component.
    std::string component;
    // Slash-separated object names from below the screen's root down to the
    // node's object.
    std::string path;
    bool autoBinding = false;
    std::string bindMethodName;

    // True when the component is one of Button, Toggle, Dropdown,
    // InputField and Slider.
    bool IsCanAutoBinding() const;

    // The defaults the inspector fills in when a field is still empty: the
    // object's name with a lower-case first letter, and "On" + the variable
    // name with an upper-case first letter + "Handle".
    static std::string DefaultVariableName(std::string_view objectName);
    static std::string DefaultBindMethodName(std::string_view variableName);
};

}  // namespace VyrGame
