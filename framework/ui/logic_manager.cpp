/*
 * Gets templates to logic objects, either at once or when a loader reports back. Each path that
 * yields a template meets in AssetTemplateLoaded, which stores it and, if asked, goes on to
 * CreateAsset to build and bind the object. The manager's own state is the dictionary behind Find,
 * which loading never touches.
 */
#include "framework/ui/logic_manager.h"

#include <utility>

#include "engine/core/instantiate.h"
#include "engine/log/log.h"
#include "framework/behaviour/base_loader_engine.h"
#include "framework/core/event_name.h"
#include "framework/core/event_process.h"
#include "framework/core/visitor.h"

namespace VyrGame {

void LogicManager::LoadAsset(std::string_view path, const std::shared_ptr<VyrLogic>& logic, bool instantiate,
                             engine::Transform* parent) {
    if (!logic) return;
    if (!Visitor::Loader) {
        engine::Log::Error("LogicManager: Visitor.Loader is not set; cannot load " + std::string(path));
        return;
    }
    std::shared_ptr<SceneObjectLoader> loader = Visitor::Loader->LoadUI(path);
    if (!loader) {
        engine::Log::Error("LogicManager: the loader engine gave no loader for " + std::string(path));
        return;
    }
    if (loader->IsComplete()) {
        AssetTemplateLoaded(logic, loader->Asset(), instantiate, parent);
        return;
    }
    // A load that has already failed, for example by throwing before its first suspension, ends
    // here without subscribing.
    if (loader->IsFail()) {
        engine::Log::Error("LogicManager: the template " + std::string(path) + " failed to load");
        return;
    }
    // One of "COMPLETE" and "FAIL" ends the wait and drops the other
    // subscription. Both are owned by the loader's dispatcher only (they
    // refer to each other weakly), and the loader is owned by its own run.
    std::weak_ptr<SceneObjectLoader> weakLoader = loader;
    // The wait outlasts this call, so the parent is held as a Ref: one destroyed in the meantime
    // reads as null instead of dangling.
    engine::Ref<engine::Transform> parentRef(parent);
    // The completion handler is created before the failure subscription exists, so it captures
    // this shared slot, still empty, which is filled further down.
    auto failSlot = std::make_shared<std::weak_ptr<EventProcess<std::string>>>();
    auto onComplete = EventProcess<>::Create(
        *loader, EventName::COMPLETE,
        EventHandle<>([logic, weakLoader, instantiate, parentRef, failSlot] {
            if (auto onFail = failSlot->lock()) onFail->Destroy();
            // Locked from a weak pointer, since a strong capture would make the loader own itself
            // through its own listener.
            auto done = weakLoader.lock();
            AssetTemplateLoaded(logic, done ? done->Asset() : nullptr, instantiate, parentRef.get());
        }),
        true);
    std::weak_ptr<EventProcess<>> completeSlot = onComplete;
    *failSlot = EventProcess<std::string>::Create(
        *loader, EventName::FAIL,
        EventHandle<std::string>([pathText = std::string(path), completeSlot](const std::string& reason) {
            if (auto waiting = completeSlot.lock()) waiting->Destroy();
            engine::Log::Error("LogicManager: the template " + pathText + " failed to load: " + reason);
        }),
        true);
}

void LogicManager::AssetTemplateLoaded(const std::shared_ptr<VyrLogic>& logic,
                                       std::shared_ptr<engine::Template> templ, bool instantiate,
                                       engine::Transform* parent) {
    if (!logic) return;
    // Stored even for a destroyed object; the destroyed check comes later, in CreateAsset.
    logic->SetTemplate(templ);
    if (instantiate) CreateAsset(logic, templ, parent);
}

void LogicManager::CreateAsset(const std::shared_ptr<VyrLogic>& logic,
                               const std::shared_ptr<engine::Template>& templ, engine::Transform* parent) {
    if (!logic) return;
    // Checked before instantiating, so no object without an owner is left under the parent.
    if (logic->IsDistroyed()) return;
    engine::SceneObject* asset = templ ? engine::Instantiate(templ, parent) : nullptr;
    logic->SetAsset(asset);
}

void LogicManager::BindAsset(const std::shared_ptr<VyrLogic>& logic, engine::SceneObject* asset) {
    if (logic) logic->SetAsset(asset);
}

std::shared_ptr<VyrLogic> LogicManager::Find(std::string_view key) const {
    auto it = _logicDic.find(key);
    return it != _logicDic.end() ? it->second : nullptr;
}

}  // namespace VyrGame
