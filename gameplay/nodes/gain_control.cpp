/*
 * Hands control back to the player through PlayerData and reports success at once; the node keeps
 * no state, so each run repeats the call.
 */
#include "gameplay/nodes/gain_control.h"

#include "engine/reflect/type_registry.h"
#include "game/player/player_data.h"

namespace Brinmor4::Nodes {

engine::bt::TaskStatus GainControl::OnTick() {
    PlayerData::GainControl();
    return engine::bt::TaskStatus::Success;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::GainControl, "Brinmor4.Nodes.GainControl") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
}
