#pragma once
// Interface components that give press feedback:
//   UIClickRotate  scales its transform to `s` over 0.2 s on pointer down and
//                  back to 1 on pointer up, whether or not the player has
//                  control;
//   UIPlaySound    plays `audioId` once on a new pooled track on a click,
//                  only while the player has control.

#include <string>

#include "engine/input/event_handlers.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

class UIClickRotate : public VyrGame::BaseObject,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
  public:
    static constexpr float kDuration = 0.2f;
    engine::Vector3 s{1.0f, 1.2f, 0.0f};

    void HandlePointerDown(engine::PointerEventData& e) override;
    void HandlePointerUp(engine::PointerEventData& e) override;
};

class UIPlaySound : public VyrGame::BaseObject, public engine::PointerClickHandler {
  public:
    std::string audioId;

    void HandlePointerClick(engine::PointerEventData& e) override;
};

}  // namespace Brinmor4
