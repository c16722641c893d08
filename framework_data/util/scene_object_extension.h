#pragma once
// SceneObjectExtension: the component of type T on an object, added when
// there is none. Given a component, its object is used; null in, null out.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace VyrGame {

class SceneObjectExtension {
  public:
    SceneObjectExtension() = delete;

    template <class T>
    static T* GetOrAddComponent(engine::SceneObject* object) {
        if (object == nullptr) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        return object->AddComponent<T>();
    }

    template <class T>
    static T* GetOrAddComponent(engine::Component* comp) {
        return comp == nullptr ? nullptr : GetOrAddComponent<T>(&comp->sceneObject());
    }
};

}  // namespace VyrGame
