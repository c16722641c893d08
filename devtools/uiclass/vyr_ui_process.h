#pragma once
// VyrUIProcess: private members ("_" + lower-case first letter) that the
// screen looks up by path when it is bound, handlers, and a binding for
// the elements whose node asks for one.

#include "devtools/uiclass/base_ui_class_process.h"

namespace VyrGame {

class VyrUIProcess : public BaseUIClassProcess {
public:
    // The simple member with "private: " for "public: " and the member
    // renamed to its private form (only the member: a class name that
    // contains the variable name stays as it is).
    std::string OnGenerateVariable(const UINodeData& nodeData) override;
    std::string OnGenerateMethod(const UINodeData& nodeData) override { return GenerateSimpleMethod(nodeData); }
    // The look-up line "<private> = GetComponent<<type>>("<path>");\n\t\t",
    // followed, when the node has an event and autoBinding is set, by
    // "<private>-><event>.AddListener(<delegate>);\n".
    std::string OnGenerateBinding(const UINodeData& nodeData) override;
};

}  // namespace VyrGame
