#pragma once
// A logic object: a plain object (not a component) that owns exactly one
// scene object, usually made from a template, and drives it. Screens, the
// dimming backdrop, the camera fade and many small UI parts are logic
// objects. Made by the LogicManager (Visitor::Logic), which calls Ready()
// and hands over the template and the bound object.
//
// Stages: made -> template loaded ("UI_LOAD_COMPLETE") -> bound (hooks, then
// "UI_CREATE_COMPLETE") -> shown / hidden ("UI_ACTIVATE" / "UI_DEACTIVATE")
// -> destroyed ("UI_DESTROY", terminal). Every event is posted on the logic
// object's own dispatcher without argument.
//
// Binding (SetAsset) runs OnAssetComplete, OnBindAsset, OnCreationComplete,
// OnInitialize; then, when the object is active in the hierarchy, the
// activation step (so "UI_ACTIVATE" comes before "UI_CREATE_COMPLETE");
// then the SetActive and SetParent requests made before binding, last ones
// only; then "UI_CREATE_COMPLETE". Binding none logs "资源为空" at error
// level and binds nothing; a destroyed logic object binds nothing.
//
// IsActive follows only the logic object's own activation steps: an object
// deactivated directly still reads active, so SetActive(true) then changes
// nothing.
//
// Destroy destroys the bound object (deferred to the end of the frame, as
// every engine destroy), clears the flags without a deactivation step,
// posts "UI_DESTROY", drops every listener and runs OnDestroy last.
//
// Logic objects live in std::shared_ptr (the manager makes them so).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/any.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/res/scene_file.h"
#include "framework/core/event_dispatcher.h"

namespace VyrGame {

class VyrLogic : public EventDispatcher, public std::enable_shared_from_this<VyrLogic> {
  public:
    // Keys of the requests remembered before binding.
    static constexpr std::string_view kActiveKey = "_Active_";
    static constexpr std::string_view kParentKey = "_Parent_";
    static constexpr std::string_view kWorldPositionStaysKey = "_WorldPositionStays_";

    VyrLogic() = default;
    ~VyrLogic() override = default;

    bool IsActive() const { return _activated; }
    bool IsTemplateComplete() const { return _isTemplateComplete; }
    bool IsCreateComplete() const { return _isCreateComplete; }
    bool IsDistroyed() const { return _isDistroyed; }
    // The bound object, or null (none yet, destroyed, or removed by others).
    engine::SceneObject* Asset() const { return _asset.get(); }
    // The loaded template, kept until an object is bound.
    const std::shared_ptr<engine::Template>& Template() const { return _template; }
    // The bound object's transform; throws engine::MissingObjectError when
    // there is no bound object.
    engine::Transform& transform() const { return _asset->transform(); }

    // Runs OnReady (the manager calls it once, right after construction).
    void Ready();
    // Stores the template and posts "UI_LOAD_COMPLETE".
    void SetTemplate(std::shared_ptr<engine::Template> templ);
    void SetAsset(engine::SceneObject* asset);

    // Re-parents the bound object once binding has finished (the one-argument
    // form keeps the world position); before that the last request is
    // remembered and applied at binding. A null parent means the scene root.
    void SetParent(engine::Transform* parent);
    void SetParent(engine::Transform* parent, bool worldPositionStays);
    // Shows or hides the bound object once binding has finished (nothing
    // when the request equals IsActive); before that the last request is
    // remembered and applied at binding.
    void SetActive(bool active);
    // A second call does nothing.
    void Destroy();

    // The request cache: add or replace, test, and take. AutoGetCache removes
    // a present key and hands its value to `handle` as a T; a value of another
    // type is a programming error (engine::ProgrammingError).
    void PushCache(std::string_view key, engine::Any value);
    bool HasCache(std::string_view key) const;
    template <class T>
    void AutoGetCache(std::string_view key, const std::function<void(const T&)>& handle) {
        auto it = _caches.find(key);
        if (it == _caches.end()) return;
        engine::Any value = std::move(it->second);
        _caches.erase(it);
        const T& typed = value.Get<T>();
        if (handle) handle(typed);
    }

  protected:
    virtual void OnReady() {}
    virtual void OnAssetComplete() {}
    virtual void OnBindAsset(engine::SceneObject* asset) { (void)asset; }
    virtual void OnCreationComplete() {}
    virtual void OnInitialize() {}
    virtual void OnActiveDisplay() {}
    virtual void OnDeActiveDisplay() {}
    virtual void OnDestroy() {}

  private:
    void ActivateStep();
    void DeactivateStep();

    bool _activated = false;
    bool _isTemplateComplete = false;
    bool _isCreateComplete = false;
    bool _isInitComplete = false;
    bool _isDistroyed = false;
    engine::Ref<engine::SceneObject> _asset;
    std::shared_ptr<engine::Template> _template;
    std::map<std::string, engine::Any, std::less<>> _caches;
};

}  // namespace VyrGame
