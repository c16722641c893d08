#pragma once
// Small game-wide helpers: id validity, world points in root-canvas design
// units, and the orthographic size level cameras return to.

#include <string_view>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Brinmor4 {

class GameUtility {
  public:
    // False for an empty id and for "None" (the first member of the minigame
    // id list); true for any other text.
    static bool IsValidGameID(std::string_view gameID);
    // The same test for story-animation ids.
    static bool IsValidAnimID(std::string_view animID);

    // The world point in the local space of Visitor::CanvasRect, scaled by
    // the design height over that rectangle's height. Without a canvas
    // rectangle, or one of height 0, the local point is returned unscaled
    // (zero without a rectangle).
    static engine::Vector2 WorldToScreenPos(const engine::Vector3& worldPos);

    // Set by the launcher from the scene camera and by the resolution option.
    static inline float CameraPreferredOrthoSize = 0.0f;
};

}  // namespace Brinmor4
