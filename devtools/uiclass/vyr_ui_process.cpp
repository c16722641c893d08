/*
 * Generates a private pointer member for a node and the statements that look it up and, if wanted,
 * bind its handler.
 */
#include "devtools/uiclass/vyr_ui_process.h"

namespace VyrGame {

std::string VyrUIProcess::OnGenerateVariable(const UINodeData& nodeData) {
    return "private: " + BaseCreateUIClass::ComponentType(nodeData.component) + "* " +
           ToPrivateVariable(nodeData.variableName) + " = nullptr;";
}

std::string VyrUIProcess::OnGenerateBinding(const UINodeData& nodeData) {
    const std::string name = ToPrivateVariable(nodeData.variableName);
    std::string text = name + " = GetComponent<" + BaseCreateUIClass::ComponentType(nodeData.component) + ">(\"" +
                       nodeData.path + "\");\n\t\t";
    // Both conditions must hold: a Text node with autoBinding set still gets only its look-up
    // line.
    if (nodeData.IsCanAutoBinding() && nodeData.autoBinding) {
        text += name + "->" + BaseCreateUIClass::EventName(nodeData.component) + ".AddListener(" +
                HandlerDelegate(nodeData) + ");\n";
    }
    return text;
}

}  // namespace VyrGame
