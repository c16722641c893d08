#pragma once
// Name and path lookups over the scene tree.
//
// FindActive (SceneObject::Find): active objects only, over the given roots
// in order, pre-order; the first object whose name matches. A path
// "A/B/C" matches an object C whose parent is B whose parent is A; a
// leading '/' asks for A to be a root.
//
// FindByPath (Transform::Find): below one transform, inactive objects
// included: "a/b" is a child named a with a child named b (the first such
// pair in child order).

#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

SceneObject* FindActive(const std::vector<SceneObject*>& roots, std::string_view nameOrPath);
Transform* FindByPath(const Transform& from, std::string_view path);

}  // namespace engine
