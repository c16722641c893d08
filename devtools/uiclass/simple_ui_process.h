#pragma once
// SimpleUIProcess: public members that the editor fills in, handlers, and a
// binding for every element that has an event (whatever autoBinding says).

#include "devtools/uiclass/base_ui_class_process.h"

namespace VyrGame {

class SimpleUIProcess : public BaseUIClassProcess {
public:
    std::string OnGenerateVariable(const UINodeData& nodeData) override { return GenerateSimpleVariable(nodeData); }
    std::string OnGenerateMethod(const UINodeData& nodeData) override { return GenerateSimpleMethod(nodeData); }
    // "<name>-><event>.AddListener(<delegate>);", "" without an event.
    std::string OnGenerateBinding(const UINodeData& nodeData) override;
};

}  // namespace VyrGame
