#pragma once
// Template copies. Instantiate makes a deep copy of an object's subtree (or
// builds a loaded template) through the field tables:
// - every object keeps its name, active flag, layer, tag and local pose; the
//   copy's root goes under `parent` (or becomes a root of the active scene)
//   with the original's local values;
// - every registered component is added with its enabled flag and all its
//   fields copied; references to objects and components inside the copied
//   subtree are remapped to their copies, references to anything else are
//   kept;
// - the fields-loaded hooks run, then the active copies are awoken and
//   enabled before Instantiate returns, all of them before any starts. An
//   inactive original gives an inactive copy that wakes at its first
//   activation.
// A missing original logs "Instantiate: the original is missing" and gives
// null. A component of an unregistered class cannot be copied: it is left
// out with an error line naming it.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class Template;
class Transform;

SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
SceneObject* Instantiate(const Ref<SceneObject>& original, Transform* parent = nullptr);
SceneObject* Instantiate(const Template* original, Transform* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);

// Copies the component's object and returns the copy's component at the
// same place (null when the original is missing).
Component* InstantiateComponent(const Component* original, Transform* parent = nullptr);
template <class C>
C* Instantiate(const C* original, Transform* parent = nullptr)
    requires std::is_base_of_v<Component, C>
{
    return static_cast<C*>(InstantiateComponent(original, parent));
}

}  // namespace engine
