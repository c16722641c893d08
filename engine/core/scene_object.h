#pragma once
// SceneObject: a named node of the scene tree. It owns its components (the
// first is always its Transform, which also holds the hierarchy) and carries
// the active flag, layer (0-31), tag, scene and keep mark.
//
// Activation: activeInHierarchy is activeSelf of the object and all its
// ancestors. SetActive walks the affected subtree in pre-order, each object's
// components in order, running OnCreate (first time) then OnEnabled per
// component, or OnDisabled, and stops the routines of deactivated objects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Transform;
struct TypeInfo;

// Scenes are numbered by the World; 0 is "no scene".
using SceneId = int;

class SceneObject final : public Object {
  public:
    ~SceneObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    // 0..31; anything else logs an error and keeps the layer.
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Stored only (tools read it).
    bool hideInHierarchy = false;

    // Scene of the object's root.
    SceneId scene() const;
    // True when the root lives in the kept scene (see World::KeepAcrossLoads).
    bool keptAcrossLoads() const;

    Transform& transform() const { return *transform_; }

    // Adds a component. On an active object (outside a batch) OnCreate and
    // OnEnabled run before it returns. A type registered single-per-object
    // refuses a second one: null, and "Unable to add <TypeName>" is logged.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        if (!CanAdd(typeid(T))) return nullptr;
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        MarkComponentHooks(*raw);
        Attach(std::move(owned));
        return raw;
    }
    // By registered full or simple name (null and an error when unknown or
    // not a component type).
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const TypeInfo& type);

    // First component of type T (derived types match), in order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!IsGone(c.get()))
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!IsGone(c.get()))
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants in pre-order; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self, then ancestors; inactive objects skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->ParentObject()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // By registered full or simple name; derived registered types match.
    Component* GetComponent(std::string_view typeName) const;
    std::vector<Component*> GetComponents(std::string_view typeName) const;
    Component* GetComponent(const TypeInfo& type) const;

    // Every component, in order (Transform first). Components whose removal
    // already happened are not listed.
    std::vector<Component*> components() const;
    int componentCount() const;

    // Active objects only, over all loaded scenes and then the kept scene,
    // roots in order, pre-order; first match. A name with '/' is a path from
    // a root ("A/B/C"); a leading '/' is allowed. Null when none.
    static SceneObject* Find(std::string_view nameOrPath);

    // Creates an object in the current world (see World::CreateObject).
    static SceneObject* Create(std::string name, Transform* parent = nullptr);

    // Visits self and descendants in pre-order; the visitor returns false to
    // stop. Inactive objects (and their subtrees) are skipped unless
    // includeInactive.
    template <class F>
    void VisitPreOrder(bool includeInactive, F&& visit) const {
        VisitImpl(*this, includeInactive, visit);
    }

    SceneObject* ParentObject() const;
    std::vector<SceneObject*> ChildObjects() const;

  private:
    friend class World;
    friend class Transform;
    SceneObject(std::string name);

    template <class F>
    static bool VisitImpl(const SceneObject& o, bool includeInactive, F& visit) {
        if (!includeInactive && !o.activeInHierarchy()) return true;
        if (!visit(o)) return false;
        for (SceneObject* child : o.ChildObjects())
            if (!VisitImpl(*child, includeInactive, visit)) return false;
        return true;
    }
    static bool IsGone(const Component* c);
    bool CanAdd(const std::type_info& type) const;
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the World when placed
    SceneId scene_ = 0;               // meaningful on roots
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
