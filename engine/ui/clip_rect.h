#pragma once
// ClipRect: clips drawing and hits of everything below it to its own
// rectangle (a rectangular mask). A graphic is hit only when the point lies
// inside the rectangle of every enabled ClipRect on active objects above it
// (its own object included).

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class SceneObject;

class ClipRect : public Component {
  public:
    ClipRect();
    ~ClipRect() override;

    // True when the screen point is inside this clip's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // True when no enabled ClipRect at or above `object` excludes the point.
    static bool PassesAll(const SceneObject& object, Vector2 screenPoint);
};

}  // namespace engine
