#pragma once
// Component: behaviour attached to a SceneObject. Subclasses override the
// life-cycle hooks; the World calls them in this order:
//   OnCreate     once, when the component first finds its object active in the
//                hierarchy (at once for AddComponent on an active object; at the
//                end of a batch for scene loads and copies; else at the
//                object's first activation). isStarted() is false here.
//   OnEnabled    right after OnCreate, and at every later enable while active.
//   OnFirstFrame once, at the first frame step 2 after the component is
//                enabled and active, before its first OnUpdate.
//   OnFixedUpdate / OnUpdate / OnLateUpdate each frame while enabled and
//                active (after OnFirstFrame), in component creation order.
//   OnDisabled   at every deactivation (SetEnabled(false), SetActive(false) of
//                the object or an ancestor, and before OnDestroyed).
//   OnDestroyed  once, at removal, only when OnCreate ran.
// A hook that throws is logged "<TypeName>.<Hook>: <what>" and the next
// component runs. OnAppPause/OnAppFocus/OnAppQuit run at frame step 1, in
// creation order, on awoken components of active objects.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "engine/core/block_memory.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/sched/cancellation.h"
#include "engine/sched/routine.h"

namespace engine {

class SceneObject;
class Transform;

// Which update hooks a component class overrides, known from its type where
// it is made (AddComponent<T>, creation by registered name). A class whose
// hook is out of reach here (declared protected or private in a class
// between it and Component) counts as having it; so does a component made
// any other way. The frame's update passes visit only the components that
// have the hook.
struct ComponentHooks {
    static constexpr std::uint8_t kFixedUpdate = 1;
    static constexpr std::uint8_t kUpdate = 2;
    static constexpr std::uint8_t kLateUpdate = 4;
    static constexpr std::uint8_t kAll = kFixedUpdate | kUpdate | kLateUpdate;

    template <class T>
    static constexpr std::uint8_t Of();
};

class Component : public Object {
  public:
    Component();
    ~Component() override;

    // Components are placed side by side per size (block_memory.h), so
    // the update passes walk memory in order. Over-aligned classes use the
    // global allocator.
    static void* operator new(std::size_t size) { return detail::AllocateInBlocks(size); }
    static void operator delete(void* place, std::size_t size) noexcept { detail::FreeInBlocks(place, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* place, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(place, align);
    }

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    // The object's name.
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The enabled flag (components start enabled). Setting it runs
    // OnEnabled / OnDisabled at once when the object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, object active in the hierarchy, and OnCreate has run.
    bool isActiveAndEnabled() const;
    // True once OnFirstFrame has run (false in OnCreate and the first OnEnabled).
    bool isStarted() const { return started_; }
    // True once OnCreate has run.
    bool isAwoken() const { return awoken_; }
    // Position among all components in creation order (update order).
    std::uint64_t creationSeq() const { return seq_; }

    // Lookups, forwarding to the object (see scene_object.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    Component* GetComponent(std::string_view typeName) const;

    // Frame routines owned by this component. The first step runs before
    // StartRoutine returns. They stop when the object is deactivated or the
    // component destroyed (not when only the component is disabled).
    // Starting one on an inactive object logs an error and returns an empty
    // handle.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine (an empty or finished handle is ignored).
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by registered method name (reflect/method_table.h), in
    // scaled seconds. They run while the component is disabled or its object
    // inactive, and die with the component. Delay 0 runs at the next step 6.
    // An unknown name logs an error.
    void CallLater(std::string_view method, float seconds);
    void CancelCallLater(std::string_view method);
    void CancelCallLater();
    bool IsCallPending(std::string_view method) const;
    bool IsCallPending() const;

    // Trips when the component is destroyed (never on disable).
    CancellationToken DestroyToken();

  protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppFocus(bool focused) { (void)focused; }
    virtual void OnAppQuit() {}

  private:
    friend class World;
    friend class SceneObject;
    friend class FrameLoop;
    friend struct ComponentHooks;
    template <class T>
    friend void MarkComponentHooks(T& component);

    SceneObject* object_ = nullptr;
    std::uint64_t seq_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledHookOn_ = false;  // OnEnabled ran without a matching OnDisabled
    bool started_ = false;
    bool startQueued_ = false;
    bool batchPending_ = false;  // created inside an open batch
    bool destroyedHookRan_ = false;
    std::uint8_t hooks_ = ComponentHooks::kAll;
    CancellationSource destroySource_;  // state made on first DestroyToken()
};

template <class T>
constexpr std::uint8_t ComponentHooks::Of() {
    // &T::OnUpdate names Component's own hook when T does not override it;
    // an override out of reach makes the requirement fail (kept as own).
    std::uint8_t mask = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>; }) {
    } else {
        mask |= kFixedUpdate;
    }
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>; }) {
    } else {
        mask |= kUpdate;
    }
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>; }) {
    } else {
        mask |= kLateUpdate;
    }
    return mask;
}

template <class T>
void MarkComponentHooks(T& component) {
    static_cast<Component&>(component).hooks_ = ComponentHooks::Of<T>();
}

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
}  // namespace engine
