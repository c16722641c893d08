/*
 * Builds the pieces of generated C++ text from a node's component and names. Three lookups keyed
 * by component name must agree: the handler's parameter, the event and the delegate type, or the
 * generated binding would not match its handler. A component unknown to them gets no parameter, no
 * event and an argumentless delegate.
 */
#include "devtools/uiclass/base_create_ui_class.h"

#include <cctype>

namespace VyrGame {

// A name that already holds "::" is kept as it is, so a type from another namespace can be used;
// "Slider" becomes "engine::Slider".
std::string BaseCreateUIClass::ComponentType(std::string_view component) {
    if (component.find("::") != std::string_view::npos) return std::string(component);
    return "engine::" + std::string(component);
}

std::string BaseCreateUIClass::GenerateSimpleVariable(const UINodeData& nodeData) {
    return "public: " + ComponentType(nodeData.component) + "* " + nodeData.variableName + " = nullptr;";
}

std::string BaseCreateUIClass::ToPrivateVariable(std::string_view variable) {
    if (variable.empty()) return "";
    std::string out(variable);
    // The cast matters because tolower is undefined for negative char values. An underscore passes
    // through unchanged, which the next test relies on.
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    if (out[0] != '_') out.insert(out.begin(), '_');
    return out;
}

namespace {

std::string HandlerParameter(std::string_view component) {
    if (component == "Toggle") return "bool value";
    if (component == "Slider") return "float value";
    if (component == "Dropdown") return "int value";
    if (component == "InputField") return "std::string value";
    return "";
}

}  // namespace

std::string BaseCreateUIClass::GenerateSimpleMethod(const UINodeData& nodeData) {
    return "private: void " + nodeData.bindMethodName + "(" + HandlerParameter(nodeData.component) + ")" +
           std::string(Method_LineBreaking);
}

std::string BaseCreateUIClass::EventName(std::string_view component) {
    if (component == "Button") return "onClick";
    if (component == "Slider" || component == "Toggle" || component == "Dropdown" || component == "InputField")
        return "onValueChanged";
    return "";
}

std::string BaseCreateUIClass::DelegateType(std::string_view component) {
    if (component == "Toggle") return "engine::Delegate<bool>";
    if (component == "Slider") return "engine::Delegate<float>";
    if (component == "Dropdown") return "engine::Delegate<int>";
    if (component == "InputField") return "engine::Delegate<std::string>";
    return "engine::Delegate<>";
}

}  // namespace VyrGame
