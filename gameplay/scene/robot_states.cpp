/*
 * Registers both robot states under their base; they differ only by class and add no fields.
 */
#include "gameplay/scene/robot_states.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::RobotUnpoweredState, "Brinmor4.RobotUnpoweredState") {
    t.Base<Brinmor4::BaseFsmStateObject>();
}
ENGINE_REFLECT(Brinmor4::RobotPoweredState, "Brinmor4.RobotPoweredState") {
    t.Base<Brinmor4::BaseFsmStateObject>();
}
