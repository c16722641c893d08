#pragma once
// Paintings over the drawn scene in the window: each frame, after the
// scene and before the picture is presented (and written by a screenshot),
// every added painter runs in the order added with the window's renderer and
// the drawing area's size in pixels. Headless nothing is drawn, so nothing
// runs. A painter that throws is logged and the others still run.

#include <functional>

struct SDL_Renderer;

namespace engine {

class SdlOverlays {
  public:
    using Painter = std::function<void(SDL_Renderer* renderer, int width, int height)>;

    // Returns an id for Remove.
    static int Add(Painter painter);
    static void Remove(int id);
    static void PaintAll(SDL_Renderer* renderer, int width, int height);
};

}  // namespace engine
