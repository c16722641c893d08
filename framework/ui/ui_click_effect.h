#pragma once
// Stand-alone scale feedback for any UI element: enter grows it to 1.1
// times its first-frame scale, down shrinks it to 0.9 times, exit and up
// bring it back, each over 0.2 s with the tween module's default ease.

#include <memory>

#include "engine/core/component.h"
#include "engine/input/event_handlers.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace VyrGame {

class UIClickEffect : public engine::Component,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
  public:
    engine::Vector3 originScale = engine::Vector3::one();

    void HandlePointerEnter(engine::PointerEventData& e) override;
    void HandlePointerExit(engine::PointerEventData& e) override;
    void HandlePointerDown(engine::PointerEventData& e) override;
    void HandlePointerUp(engine::PointerEventData& e) override;

  protected:
    void OnFirstFrame() override;

  private:
    void ScaleTo(float factor);

    std::shared_ptr<engine::Tween> _tween;
};

}  // namespace VyrGame
