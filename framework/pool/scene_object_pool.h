#pragma once
// SceneObjectPool: a pool of scene objects that return themselves. Spawning
// switches the copy on and watches its PooledSceneObject (added when
// missing); whoever switches an active item off (or calls its
// PooledSceneObject::Destroy) puts it back in the queue. Despawning switches
// the item off and stops watching it; the disable notice that this raises
// finds the item no longer active and changes nothing.

#include "engine/core/scene_object.h"
#include "framework/pool/engine_object_pool.h"

namespace VyrGame {

class PooledSceneObject;

class SceneObjectPool : public EngineObjectPool<engine::SceneObject> {
  public:
    explicit SceneObjectPool(engine::SceneObject* templ, engine::Transform* parent = nullptr)
        : EngineObjectPool(templ, parent) {}

  protected:
    void OnObjectSpawned(const Item& item) override;
    void OnObjectDeSpawned(const Item& item) override;

  private:
    engine::Delegate<PooledSceneObject*> RecycleHandle();
    void OnRecycle(PooledSceneObject* pooled);
};

}  // namespace VyrGame
