/*
 * Carries one scene object from binding to destruction and keeps requests that arrive too early.
 * SetActive and SetParent look at the init flag: before binding they store the request in a keyed
 * cache, afterwards they act on the object. SetAsset runs the hooks, raises that flag, then
 * replays the cache through the same two methods. Listeners run inside these calls, so state is
 * updated before an event is dispatched.
 */
#include "framework/ui/vyr_logic.h"

#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/core/event_name.h"

namespace VyrGame {

void VyrLogic::Ready() {
    OnReady();
}

void VyrLogic::SetTemplate(std::shared_ptr<engine::Template> templ) {
    auto pin = weak_from_this().lock();  // a listener may drop the last owner
    _template = std::move(templ);
    _isTemplateComplete = true;
    DispatchEvent(EventName::UI_LOAD_COMPLETE);
}

void VyrLogic::SetAsset(engine::SceneObject* asset) {
    if (asset == nullptr) {
        engine::Log::Error("资源为空");
        return;
    }
    if (_isDistroyed) return;
    // lock() yields an empty pointer when no shared_ptr owns this object, where shared_from_this()
    // would throw.
    auto pin = weak_from_this().lock();

    _template.reset();
    _asset = engine::Ref<engine::SceneObject>(asset);
    _isCreateComplete = true;

    OnAssetComplete();
    OnBindAsset(asset);
    OnCreationComplete();
    OnInitialize();
    // Must be set before the replay below; otherwise SetActive and SetParent would put the
    // requests back into the cache instead of applying them.
    _isInitComplete = true;
    if (_isDistroyed) return;

    // Activation comes before the cached request, so an active object with a cached hide is first
    // shown and then hidden, posting both events.
    if (engine::SceneObject* bound = _asset.get(); bound != nullptr && bound->activeInHierarchy()) ActivateStep();
    AutoGetCache<bool>(kActiveKey, [this](const bool& active) { SetActive(active); });
    // The presence of the key marks a request, because a cached null parent is a valid wish for
    // the scene root.
    if (HasCache(kParentKey)) {
        engine::Ref<engine::Transform> parent;
        AutoGetCache<engine::Ref<engine::Transform>>(
            kParentKey, [&parent](const engine::Ref<engine::Transform>& p) { parent = p; });
        if (HasCache(kWorldPositionStaysKey)) {
            bool stays = true;
            AutoGetCache<bool>(kWorldPositionStaysKey, [&stays](const bool& v) { stays = v; });
            SetParent(parent.get(), stays);
        } else {
            SetParent(parent.get());
        }
    }
    DispatchEvent(EventName::UI_CREATE_COMPLETE);
}

void VyrLogic::SetParent(engine::Transform* parent) {
    if (_isInitComplete) {
        if (engine::SceneObject* bound = _asset.get()) bound->transform().SetParent(parent);
        return;
    }
    PushCache(kParentKey, engine::Ref<engine::Transform>(parent));
}

void VyrLogic::SetParent(engine::Transform* parent, bool worldPositionStays) {
    if (_isInitComplete) {
        if (engine::SceneObject* bound = _asset.get()) bound->transform().SetParent(parent, worldPositionStays);
        return;
    }
    PushCache(kParentKey, engine::Ref<engine::Transform>(parent));
    PushCache(kWorldPositionStaysKey, worldPositionStays);
}

void VyrLogic::SetActive(bool active) {
    if (_isDistroyed) return;
    if (!_isInitComplete) {
        PushCache(kActiveKey, active);
        return;
    }
    if (active == _activated) return;
    auto pin = weak_from_this().lock();
    // The object is switched before the step, so hooks and listeners already see its new state.
    if (engine::SceneObject* bound = _asset.get()) bound->SetActive(active);
    if (active) {
        ActivateStep();
    } else {
        DeactivateStep();
    }
}

void VyrLogic::ActivateStep() {
    if (_activated) return;
    _activated = true;
    OnActiveDisplay();
    DispatchEvent(EventName::UI_ACTIVATE);
}

void VyrLogic::DeactivateStep() {
    if (!_activated) return;
    _activated = false;
    OnDeActiveDisplay();
    DispatchEvent(EventName::UI_DEACTIVATE);
}

void VyrLogic::Destroy() {
    if (_isDistroyed) return;
    auto pin = weak_from_this().lock();
    // Set first, so a listener or hook that calls Destroy again returns at once.
    _isDistroyed = true;
    if (engine::SceneObject* bound = _asset.get()) engine::Destroy(bound);
    _asset = nullptr;
    _isCreateComplete = false;
    _activated = false;
    _isTemplateComplete = false;
    DispatchEvent(EventName::UI_DESTROY);
    // Listeners go only after the dispatch above, or none would hear of the destruction.
    RemoveAllEvent();
    OnDestroy();
}

void VyrLogic::PushCache(std::string_view key, engine::Any value) {
    // The map's transparent comparator lets a string_view be looked up directly; a std::string is
    // built only for a new key.
    auto it = _caches.find(key);
    if (it != _caches.end()) {
        it->second = std::move(value);
    } else {
        _caches.emplace(std::string(key), std::move(value));
    }
}

bool VyrLogic::HasCache(std::string_view key) const {
    return _caches.find(key) != _caches.end();
}

}  // namespace VyrGame
