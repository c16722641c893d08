#pragma once
// BaseCreateUIClass: the generator's state (the class name and its nodes)
// and the text builders the processes share. Generated code is C++ for this
// framework's screens: members are pointers to the engine's UI components,
// each line carries its own access label, handlers are inline members and
// bindings hook the element's event with a member delegate.

#include <string>
#include <string_view>
#include <vector>

#include "devtools/uiclass/ui_node_data.h"

namespace VyrGame {

class BaseCreateUIClass {
public:
    // The body of every generated handler.
    static constexpr std::string_view Method_LineBreaking = "{\n\t\t\n\t}";

    virtual ~BaseCreateUIClass() = default;

    std::vector<UINodeData> nodeDatas;
    std::string className;
    std::vector<std::string> variables;
    std::vector<std::string> methods;
    std::vector<std::string> bindings;

    virtual std::string OnGenerateVariable(const UINodeData& nodeData) { (void)nodeData; return ""; }
    virtual std::string OnGenerateMethod(const UINodeData& nodeData) { (void)nodeData; return ""; }
    virtual std::string OnGenerateBinding(const UINodeData& nodeData) { (void)nodeData; return ""; }
    virtual void OnCreateStart() {}
    virtual void OnCreateClass() {}
    virtual void OnCreateEnd() {}

    // "public: engine::<Component>* <variableName> = nullptr;"
    static std::string GenerateSimpleVariable(const UINodeData& nodeData);
    // "" stays ""; else the first letter lower-cased with "_" in front
    // unless it starts with "_" already ("StartBtn" gives "_startBtn").
    static std::string ToPrivateVariable(std::string_view variable);
    // "private: void <bindMethodName>(<parameter>)" + Method_LineBreaking;
    // the parameter by component: Toggle "bool value", Slider "float value",
    // Dropdown "int value", InputField "std::string value", else none.
    static std::string GenerateSimpleMethod(const UINodeData& nodeData);

    // The qualified C++ type of a component class name ("engine::Slider").
    static std::string ComponentType(std::string_view component);
    // The event a binding hooks ("onClick" or "onValueChanged"; "" for
    // components without one) and the delegate type that carries it.
    static std::string EventName(std::string_view component);
    static std::string DelegateType(std::string_view component);
};

}  // namespace VyrGame
