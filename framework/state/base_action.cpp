/*
 * Registers the action type with its base, so reflection knows it as a kind of state.
 */
#include "framework/state/base_action.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::BaseAction, "VyrGame.BaseAction") { t.Base<VyrGame::BaseVyrState>(); }
