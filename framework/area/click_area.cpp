#include "framework/area/click_area.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void ClickArea::HandlePointerClick(engine::PointerEventData& e) {
    if (e.button == 0) clickHandles.Invoke();
}

void ClickArea::HandlePointerDown(engine::PointerEventData& e) {
    if (e.button == 0) pressHandles.Invoke();
}

void ClickArea::HandlePointerUp(engine::PointerEventData& e) {
    if (e.button == 0) releaseHandles.Invoke();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::ClickArea, "VyrGame.ClickArea") {
    t.Base<VyrGame::BaseObject>();
    t.Field("clickHandles", &VyrGame::ClickArea::clickHandles);
    t.Field("pressHandles", &VyrGame::ClickArea::pressHandles);
    t.Field("releaseHandles", &VyrGame::ClickArea::releaseHandles);
}
