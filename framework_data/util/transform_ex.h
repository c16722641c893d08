#pragma once
// TransformEx: hierarchy helpers.
//   GetAllChilds(parent)       a new list of parent's direct children, in
//                              sibling order
//   DebugTransform(transform)  the names from the topmost ancestor down to
//                              the transform, each followed by "/" (c under
//                              b under a gives "a/b/c/"); the walk upwards
//                              also ends after an object with an empty name,
//                              which contributes only "/"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace VyrGame {

class TransformEx {
  public:
    TransformEx() = delete;

    static std::vector<engine::Transform*> GetAllChilds(const engine::Transform& parent);
    static std::string DebugTransform(const engine::Transform& transform);
};

}  // namespace VyrGame
