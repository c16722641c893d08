/*
 * Drags a wrap view along one axis. The begin handler records the finger's world position and the
 * view's local position, and the move handler rebuilds the target from those two anchors instead
 * of adding up deltas, so a move needs a begin before it. The subclass hooks run last, with or
 * without a wrap view.
 */
#include "framework/layout/vyr_wrap_drag_area.h"

#include "engine/reflect/type_registry.h"
#include "framework/layout/vyr_wrap_view.h"

ENGINE_REFLECT_ENUM(VyrGame::VyrWrapDragArea::Movement, "VyrGame.VyrWrapDragArea.Movement") {
    t.Value("Horizontal", VyrGame::VyrWrapDragArea::Movement::Horizontal);
    t.Value("Vertical", VyrGame::VyrWrapDragArea::Movement::Vertical);
}

ENGINE_REFLECT(VyrGame::VyrWrapDragArea, "VyrGame.VyrWrapDragArea") {
    t.Base<VyrGame::VyrDragInput>();
    t.Field("movement", &VyrGame::VyrWrapDragArea::movement);
    t.Field("wrapView", &VyrGame::VyrWrapDragArea::wrapView);
}

namespace VyrGame {

void VyrWrapDragArea::OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) {
    VyrDragInput::OnDragBeginHandle(fingerPos, startPos);
    cacheDragPos = GetWorldPos(fingerPos);
    if (wrapView) cacheWrapPos = wrapView->LocalPosition();
    WrapDragBegin();
}

void VyrWrapDragArea::OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) {
    VyrDragInput::OnDragMoveHandle(fingerPos, delta);
    const engine::Vector3 w = GetWorldPos(fingerPos);
    const bool horizontal = movement == Movement::Horizontal;
    // The other axis is zeroed: in Horizontal mode a finger going from (1, 1) to (3, 5) gives dx 2
    // and dy 0.
    const float dx = horizontal ? w.x - cacheDragPos.x : 0.0f;
    const float dy = horizontal ? 0.0f : w.y - cacheDragPos.y;
    if (wrapView)
        wrapView->SetLocalPosition(
            {cacheWrapPos.x + dx, cacheWrapPos.y + dy, cacheWrapPos.z + w.z - cacheDragPos.z});
    WrapDragMove({dx, dy});
}

}  // namespace VyrGame
