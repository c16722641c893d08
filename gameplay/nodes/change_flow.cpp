/*
 * Looks up a flow class by name and asks the flow manager to change to it, all in one tick. An
 * unknown name and an absent manager are told apart by their log messages, and both fail the node.
 */
#include "gameplay/nodes/change_flow.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/flow_type_registry.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"

namespace Brinmor4::Nodes {

engine::bt::TaskStatus ChangeFlow::OnTick() {
    // Acts only while the node is running, so a further tick after it has ended does not change
    // the flow again.
    if (_taskStatus == engine::bt::TaskStatus::Running) {
        const VyrGame::FlowTypeRegistry::Entry* entry = VyrGame::FlowTypeRegistry::FindByName(target);
        if (entry == nullptr) {
            engine::Log::Error("ChangeFlow: no flow class is named \"" + target + "\"");
            TaskFailure();
        } else if (auto flow = VyrGame::Visitor::Flow()) {
            // Success is set before the change is asked for, so the node is already finished
            // whatever the change does to the running flow.
            TaskSuccess();
            flow->Change(entry->type);
        } else {
            engine::Log::Error("ChangeFlow: there is no flow manager");
            TaskFailure();
        }
    }
    return BaseTreeAction::OnTick();
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::ChangeFlow, "Brinmor4.Nodes.ChangeFlow") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("target", &Brinmor4::Nodes::ChangeFlow::target);
}
