/*
 * Registers both robot states under their type names, each with the state machine's object class
 * as base.
 */
#include "devtools/scripting_showcase/scripting_states.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::ScriptingRobotOff, "Brinmor4.ScriptingRobotOff") { t.Base<Brinmor4::BaseFsmStateObject>(); }
ENGINE_REFLECT(Brinmor4::ScriptingRobotOn, "Brinmor4.ScriptingRobotOn") { t.Base<Brinmor4::BaseFsmStateObject>(); }
