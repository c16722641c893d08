#pragma once
// BaseContainer<T>: a template object (T a component type) and the parent
// that receives its copies. CreateInstance() copies the template's object
// under the parent (at the top of the scene without one) and returns the
// copy's T; null, after Instantiate's error line, when the template is
// missing. In a condition a container pointer tests whether it exists.

#include "engine/core/instantiate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace VyrGame {

template <class T>
class BaseContainer {
  public:
    virtual ~BaseContainer() = default;

    // The template object ("template" in the container's data).
    engine::Ref<T> template_;
    engine::Ref<engine::Transform> parent;

    T* CreateInstance() { return engine::Instantiate(template_.get(), parent.get()); }
};

}  // namespace VyrGame
