#pragma once
// Small scene reactions.
//   CameraFadeColorListener  `delay` seconds after its first frame sets the
//                            screen cover's colour to `color`.
//   ArrowFadeListener        while enabled, "FadeArrow" shows the arrow
//                            (`target`), plays "Normal_Prop_Use" once and the
//                            pick-up effect at the arrow.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

class CameraFadeColorListener : public VyrGame::BaseObject {
  public:
    engine::Color color{0, 0, 0, 1};
    float delay = 0.0f;

    void ApplyColor();

  protected:
    void OnStart() override;
};

class ArrowFadeListener : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;

    void ShowArrow();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    VyrGame::EventHandle<> _onFade;
    bool _listening = false;
};

}  // namespace Brinmor4
