/*
 * Passes each pointer event to the VyrUIInput handler first, then invokes the matching callback
 * list if IsLeftMouse accepts the event.
 */
#include "framework/area/click_area.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void ClickArea::OnPointerClick(engine::PointerEventData& e) {
    VyrUIInput::OnPointerClick(e);
    // The button is tested after the base call, so the base handler also sees events from other
    // buttons.
    if (IsLeftMouse(e)) clickHandles.Invoke();
}

void ClickArea::OnPointerDown(engine::PointerEventData& e) {
    VyrUIInput::OnPointerDown(e);
    if (IsLeftMouse(e)) pressHandles.Invoke();
}

void ClickArea::OnPointerUp(engine::PointerEventData& e) {
    VyrUIInput::OnPointerUp(e);
    if (IsLeftMouse(e)) releaseHandles.Invoke();
}

}  // namespace VyrGame

// The strings are the names under which reflection knows these lists, so renaming a member need
// not change them.
ENGINE_REFLECT(VyrGame::ClickArea, "VyrGame.ClickArea") {
    t.Base<VyrGame::VyrUIInput>();
    t.Field("clickHandles", &VyrGame::ClickArea::clickHandles);
    t.Field("pressHandles", &VyrGame::ClickArea::pressHandles);
    t.Field("releaseHandles", &VyrGame::ClickArea::releaseHandles);
}
