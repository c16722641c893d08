/*
 * Turns one node into a single AddListener statement, or into an empty string when its component
 * has no event name.
 */
#include "devtools/uiclass/simple_ui_process.h"

namespace VyrGame {

std::string SimpleUIProcess::OnGenerateBinding(const UINodeData& nodeData) {
    const std::string event = BaseCreateUIClass::EventName(nodeData.component);
    if (event.empty()) return "";
    return nodeData.variableName + "->" + event + ".AddListener(" + HandlerDelegate(nodeData) + ");";
}

}  // namespace VyrGame
