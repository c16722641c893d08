#pragma once
// ClickArea: primary-button (left or touch) pointer clicks, presses and
// releases on the area's object run `clickHandles`, `pressHandles` and
// `releaseHandles`; other buttons run nothing.

#include "engine/input/event_handlers.h"
#include "engine/reflect/callback_list.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class ClickArea : public BaseObject,
                  public engine::PointerClickHandler,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler {
  public:
    engine::CallbackList<> clickHandles;
    engine::CallbackList<> pressHandles;
    engine::CallbackList<> releaseHandles;

    void HandlePointerClick(engine::PointerEventData& e) override;
    void HandlePointerDown(engine::PointerEventData& e) override;
    void HandlePointerUp(engine::PointerEventData& e) override;
};

}  // namespace VyrGame
