#pragma once
// The scene objects counted as inside a trigger area, each once, in the
// order they entered. Objects destroyed meanwhile drop out.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace VyrGame {

class InsideList {
  public:
    // False when the object is already inside.
    bool Add(engine::SceneObject& o);
    // Removes the object when it is inside.
    void Remove(const engine::SceneObject& o);
    void Clear() { objects_.clear(); }
    // True when no live object is inside.
    bool empty() const;
    const std::vector<engine::Ref<engine::SceneObject>>& objects() const { return objects_; }

  private:
    void Prune();
    std::vector<engine::Ref<engine::SceneObject>> objects_;
};

}  // namespace VyrGame
