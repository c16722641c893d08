#pragma once
// Areas of the screen drawn over the scene from outside it (the debug
// window's painter): a pointer over one hits nothing beneath it, so a tap on
// such a window reaches neither the UI nor the scene under it. Each holder
// sets its area on every frame it draws, and clears it when it stops
// drawing. Areas are in screen pixels with the origin at the lower left, as
// pointer positions are.

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class ScreenShields {
  public:
    static void Set(int holder, Rect area);
    static void Clear(int holder);
    static bool Covers(Vector2 screenPoint);
};

}  // namespace engine
