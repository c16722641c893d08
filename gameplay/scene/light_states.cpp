/*
 * Registers both light states under their base, with no fields of their own.
 */
#include "gameplay/scene/light_states.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::DarkState, "Brinmor4.DarkState") { t.Base<Brinmor4::BaseFsmStateObject>(); }
ENGINE_REFLECT(Brinmor4::LitState, "Brinmor4.LitState") { t.Base<Brinmor4::BaseFsmStateObject>(); }
