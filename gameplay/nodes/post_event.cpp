/*
 * Posts the event name set in the tree data through the event centre; the empty check guards only
 * the post, so a node left unnamed does not stop its tree.
 */
#include "gameplay/nodes/post_event.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"

namespace Brinmor4::Nodes {

engine::bt::TaskStatus PostEvent::OnTick() {
    if (!eventName.empty()) VyrGame::Visitor::EventCenter().PostEvent(eventName);
    return engine::bt::TaskStatus::Success;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::PostEvent, "Brinmor4.Nodes.PostEvent") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("eventName", &Brinmor4::Nodes::PostEvent::eventName);
}
