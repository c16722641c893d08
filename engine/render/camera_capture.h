#pragma once
// Draws what a camera sees into a texture of any size: the picture a camera
// capture reads back. A front end that draws installs its renderer with
// SetRenderer. Without one (headless runs) the picture is the camera's clear
// colour over the whole texture, which is what a camera shows when nothing
// is drawn; the size and format of the result are the same either way.
// The image effects of the camera's object (image_effect.h) then process it.

#include <functional>

namespace engine {

class Camera;
class Texture2D;

class CameraCapture {
  public:
    using Renderer = std::function<void(const Camera& camera, Texture2D& target)>;

    // An empty renderer brings back the clear-colour picture.
    static void SetRenderer(Renderer renderer);
    static void Render(const Camera& camera, Texture2D& target);
};

}  // namespace engine
