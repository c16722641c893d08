/*
 * Turns the scene object's enable and disable callbacks into events carrying this component;
 * Destroy takes the same disable path, so the object survives for reuse.
 */
#include "framework/pool/pooled_scene_object.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::PooledSceneObject, "VyrGame.PooledSceneObject") { t.template Base<VyrGame::BaseObject>(); }

namespace VyrGame {

void PooledSceneObject::Destroy() { sceneObject().SetActive(false); }

void PooledSceneObject::OnEnabled() {
    BaseObject::OnEnabled();
    enableEvent.Invoke(this);
}

void PooledSceneObject::OnDisabled() {
    BaseObject::OnDisabled();
    disableEvent.Invoke(this);
}

}  // namespace VyrGame
