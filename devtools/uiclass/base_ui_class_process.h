#pragma once
// BaseUIClassProcess: one way of turning a node into the generated class's
// member, handler and binding text. Init hands it the generator it works
// for (the class name is needed by the bindings).

#include <string>
#include <string_view>

#include "devtools/uiclass/base_create_ui_class.h"

namespace VyrGame {

class BaseUIClassProcess {
public:
    virtual ~BaseUIClassProcess() = default;

    void Init(BaseCreateUIClass* owner) { UIOwner = owner; }
    BaseCreateUIClass* UIOwner = nullptr;

    virtual std::string OnGenerateVariable(const UINodeData& nodeData) = 0;
    virtual std::string OnGenerateMethod(const UINodeData& nodeData) = 0;
    virtual std::string OnGenerateBinding(const UINodeData& nodeData) = 0;

    static std::string GenerateSimpleVariable(const UINodeData& n) { return BaseCreateUIClass::GenerateSimpleVariable(n); }
    static std::string ToPrivateVariable(std::string_view v) { return BaseCreateUIClass::ToPrivateVariable(v); }
    static std::string GenerateSimpleMethod(const UINodeData& n) { return BaseCreateUIClass::GenerateSimpleMethod(n); }

protected:
    // "<delegate type>(this, &<class>::<handler>)"
    std::string HandlerDelegate(const UINodeData& nodeData) const;
};

}  // namespace VyrGame
