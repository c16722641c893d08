#pragma once
// A logic object that also finds components and named children on its
// bound object: the base of the screens and of every other framework logic
// object. Every lookup needs the bound object (engine::MissingObjectError
// when there is none); a path is slash-separated below the bound object
// ("Panel/Title") and finds inactive children too; a missing child,
// component or type gives null.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "framework/ui/vyr_logic.h"

namespace VyrGame {

class VyrComponent : public VyrLogic {
  public:
    template <class T>
    T* GetComponent() const {
        return BoundObject().template GetComponent<T>();
    }
    engine::Component* GetComponent(const engine::TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        return BoundObject().template GetComponents<T>();
    }
    std::vector<engine::Component*> GetComponents(const engine::TypeInfo& type) const;

    // The component on the child at `path`.
    template <class T>
    T* GetComponent(std::string_view path) const {
        engine::Transform* child = GetChild(path);
        return child != nullptr ? child->sceneObject().template GetComponent<T>() : nullptr;
    }
    engine::Component* GetComponent(std::string_view path, const engine::TypeInfo& type) const;
    // By registered full or simple type name.
    engine::Component* GetComponent(std::string_view path, std::string_view typeName) const;

    // The child transform at `path`, or null.
    engine::Transform* GetChild(std::string_view path) const;

  protected:
    // The bound object's transform when the object carries a RectTransform
    // (its sibling position is then its UI draw order), else null.
    engine::Transform* UIRectOwner() const;
    // That sibling position: 0 (read) and nothing (write) without one.
    int UIDepth() const;
    void SetUIDepth(int depth);

  private:
    engine::SceneObject& BoundObject() const { return transform().sceneObject(); }
};

}  // namespace VyrGame
