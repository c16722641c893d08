/*
 * Ties an item's disable notice to Despawn for as long as the item is handed out.
 */
#include "framework/pool/scene_object_pool.h"

#include "framework/pool/pooled_scene_object.h"

namespace VyrGame {

engine::Delegate<PooledSceneObject*> SceneObjectPool::RecycleHandle() {
    // Builds a new delegate on each call, so Remove depends on delegates with the same object and
    // method comparing equal.
    return engine::Delegate<PooledSceneObject*>(this, &SceneObjectPool::OnRecycle);
}

void SceneObjectPool::OnObjectSpawned(const Item& item) {
    EngineObjectPool::OnObjectSpawned(item);
    if (!item) return;
    auto* pooled = item->GetComponent<PooledSceneObject>();
    // A reused copy still has its marker, so this runs once per copy at most.
    if (pooled == nullptr) pooled = item->AddComponent<PooledSceneObject>();
    pooled->disableEvent.Add(RecycleHandle());
    item->SetActive(true);
}

void SceneObjectPool::OnObjectDeSpawned(const Item& item) {
    EngineObjectPool::OnObjectDeSpawned(item);
    if (!item) return;
    item->SetActive(false);
    if (auto* pooled = item->GetComponent<PooledSceneObject>()) pooled->disableEvent.Remove(RecycleHandle());
}

void SceneObjectPool::OnRecycle(PooledSceneObject* pooled) {
    if (pooled != nullptr) Despawn(Item(&pooled->sceneObject()));
}

}  // namespace VyrGame
