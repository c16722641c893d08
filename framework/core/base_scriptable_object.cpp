/*
 * Makes the base settings class known to reflection, with its description as a field.
 */
#include "framework/core/base_scriptable_object.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::BaseScriptableObject, "VyrGame.BaseScriptableObject") {
    t.Base<engine::SettingsHooks>();
    t.Field("desc", &VyrGame::BaseScriptableObject::desc);
}
