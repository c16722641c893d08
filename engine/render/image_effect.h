#pragma once
// ImageEffect: a component on a camera's object that post-processes what
// the camera rendered. After a camera's picture is rendered
// (CameraCapture::Render), the enabled effects on active camera objects run
// in component order, each taking the image as the previous one left it.
#include "engine/core/component.h"

namespace engine {

class Camera;
class Texture2D;

class ImageEffect : public Component {
  public:
    // Runs the effects of the camera's object over `image` in place.
    static void ApplyAll(const Camera& camera, Texture2D& image);

  protected:
    // Writes the processed source into destination (same size). The base
    // copies it unchanged.
    virtual void OnRenderImage(const Texture2D& source, Texture2D& destination);
};

}  // namespace engine
