#pragma once
// ClickArea: primary-button (left or touch) pointer clicks, presses and
// releases on the area's object run `clickHandles`, `pressHandles` and
// `releaseHandles`, after the pointer-input base's own handler; other
// buttons run nothing.

#include "engine/reflect/callback_list.h"
#include "framework/input/vyr_ui_input.h"

namespace VyrGame {

class ClickArea : public VyrUIInput {
  public:
    engine::CallbackList<> clickHandles;
    engine::CallbackList<> pressHandles;
    engine::CallbackList<> releaseHandles;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

}  // namespace VyrGame
