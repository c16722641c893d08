#pragma once
// Sizes the root camera (and the top camera, Visitor::TopCamera) so that the
// design size fills the screen: a logic object bound to the root camera's
// scene object. Binding picks the fit from VyrUtils::IsAdaptHeight(): by
// height the orthographic size is designHeight / 2 / 100, by width it is
// designWidth / (2 * screen aspect) / 100 (one world unit is 100 design
// pixels). Adapt() makes that choice again for the screen's current size;
// the AdaptionModule calls it whenever the screen's size changes.

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class CameraAdaption : public VyrComponent {
  public:
    engine::Camera* Camera() const { return _camera.get(); }

    // By height or by width, whichever fits the screen's current aspect.
    void Adapt();
    void AdaptByHeight();
    void AdaptByWidth();
    // Kept for the viewport fit that the game never needed; does nothing.
    void AdaptCameraViewport() {}

  protected:
    void OnInitialize() override;

  private:
    // The root camera and the top camera take the same size.
    void ApplySize(float size);

    engine::Ref<engine::Camera> _camera;
};

}  // namespace VyrGame
