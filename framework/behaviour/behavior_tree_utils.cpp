/*
 * Starts behaviour trees on scene objects of their own and clears up when they end. A start by url
 * loads the asset and hands over to the asset form, which subscribes OnTreeEnd, records the
 * callback and only then runs the tree. OnTreeEnd finds that record by its component pointer,
 * removes it, calls the callback and destroys the object.
 */
#include "framework/behaviour/behavior_tree_utils.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/res/resources.h"

namespace VyrGame {

BehaviorTreeUtils& BehaviorTreeUtils::Instance() {
    static BehaviorTreeUtils instance;
    return instance;
}

std::shared_ptr<engine::bt::BehaviorTreeAsset> BehaviorTreeUtils::GetExternalBehavior(const std::string& url) const {
    // The resource loader refuses paths that would leave the content root.
    return engine::Resources::Load<engine::bt::BehaviorTreeAsset>("BehaviorTree/" + url);
}

engine::bt::TreeComponent* BehaviorTreeUtils::RunExternalBehavior(const std::string& url, RunEnd onRunEnd) {
    if (url.empty()) return nullptr;
    auto asset = GetExternalBehavior(url);
    if (!asset) {
        engine::Log::Error("找不到行为树: " + url);
        return nullptr;
    }
    return RunExternalBehavior(asset, std::move(onRunEnd));
}

engine::bt::TreeComponent* BehaviorTreeUtils::RunExternalBehavior(
    const std::shared_ptr<engine::bt::BehaviorTreeAsset>& asset, RunEnd onRunEnd) {
    if (!asset) return nullptr;
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    engine::SceneObject* obj = world->CreateObject(asset->name(), DefaultParent());
    auto* tree = obj->AddComponent<engine::bt::TreeComponent>();
    tree->SetExternalTree(asset);
    tree->onTreeEnd.Add(engine::Delegate<engine::bt::TreeComponent*>(this, &BehaviorTreeUtils::OnTreeEnd));
    // Records whose component reference has become empty were not erased by OnTreeEnd, so they are
    // swept here and their callbacks are dropped uncalled.
    std::erase_if(runingBehaviorTree, [](const auto& e) { return !e.first; });
    runingBehaviorTree.emplace_back(engine::Ref<engine::bt::TreeComponent>(tree), std::move(onRunEnd));
    // Run comes last because a tree that ends inside it needs the subscription and the record to
    // be in place already.
    tree->Run();
    return tree;
}

engine::Transform* BehaviorTreeUtils::DefaultParent() const {
    engine::SceneObject* level = engine::SceneObject::Find("LevelObject");
    return level != nullptr ? &level->transform() : nullptr;
}

int BehaviorTreeUtils::RunningCount() const {
    return static_cast<int>(std::count_if(runingBehaviorTree.begin(), runingBehaviorTree.end(),
                                          [](const auto& e) { return static_cast<bool>(e.first); }));
}

void BehaviorTreeUtils::OnTreeEnd(engine::bt::TreeComponent* tree) {
    tree->onTreeEnd.Remove(engine::Delegate<engine::bt::TreeComponent*>(this, &BehaviorTreeUtils::OnTreeEnd));
    auto it = std::find_if(runingBehaviorTree.begin(), runingBehaviorTree.end(),
                           [tree](const auto& e) { return e.first.get() == tree; });
    if (it == runingBehaviorTree.end()) return;
    // The callback is moved out and its record erased before the call, since a callback that
    // starts another tree changes this vector and could invalidate the iterator.
    RunEnd callback = std::move(it->second);
    runingBehaviorTree.erase(it);
    if (callback) engine::RunGuarded("BehaviorTreeUtils.onRunEnd", [&] { callback(tree); });
    if (engine::World* w = tree->world()) w->Destroy(tree->sceneObject());
}

}  // namespace VyrGame
