#include "engine/res/settings_hooks.h"

#include "engine/reflect/type_registry.h"

// Registered so that settings records can name it as their base.
ENGINE_REFLECT(engine::SettingsHooks, "engine.SettingsHooks") {}
