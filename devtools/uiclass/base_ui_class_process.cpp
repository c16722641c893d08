/*
 * Composes the delegate expression of a binding, reading the owner's class name at each call
 * rather than at Init.
 */
#include "devtools/uiclass/base_ui_class_process.h"

namespace VyrGame {

std::string BaseUIClassProcess::HandlerDelegate(const UINodeData& nodeData) const {
    const std::string owner = UIOwner != nullptr ? UIOwner->className : std::string();
    return BaseCreateUIClass::DelegateType(nodeData.component) + "(this, &" + owner + "::" + nodeData.bindMethodName +
           ")";
}

}  // namespace VyrGame
