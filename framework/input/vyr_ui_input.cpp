/*
 * Registers VyrUIInput with the reflection system under BaseObject, without fields.
 */
#include "framework/input/vyr_ui_input.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::VyrUIInput, "VyrGame.VyrUIInput") { t.Base<VyrGame::BaseObject>(); }
