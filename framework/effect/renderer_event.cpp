/*
 * Registers RendererEvent for reflection by name alone, with no fields.
 */
#include "framework/effect/renderer_event.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::RendererEvent, "VyrGame.RendererEvent") {}
