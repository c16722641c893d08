/*
 * Tree action that calls PlayerData::BanControl and reports success in the same tick, so a
 * sequence goes straight on to its next node.
 */
#include "gameplay/nodes/ban_control.h"

#include "engine/reflect/type_registry.h"
#include "game/player/player_data.h"

namespace Brinmor4::Nodes {

engine::bt::TaskStatus BanControl::OnTick() {
    PlayerData::BanControl();
    return engine::bt::TaskStatus::Success;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::BanControl, "Brinmor4.Nodes.BanControl") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
}
