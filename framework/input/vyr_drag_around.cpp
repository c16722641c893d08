/*
 * Converts finger positions into angles around an anchor and counts turns across zero. The begin
 * hook fixes an offset in cacheAngle and a first oldAngle; each move compares its angle with
 * oldAngle, adjusts aroundCount and then replaces oldAngle. Subclasses receive the angle and the
 * count through the OnDragAngle hooks.
 */
#include "framework/input/vyr_drag_around.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrDragAround, "VyrGame.VyrDragAround") {
    using C = VyrGame::VyrDragAround;
    t.Base<VyrGame::VyrDragInput>();
    t.Field("offsetAngleZ", &C::offsetAngleZ);
    t.Field("aroundAnchor", &C::aroundAnchor);
    t.Field("fixAngle", &C::fixAngle);
}

namespace VyrGame {

void VyrDragAround::OnAwake() {
    VyrDragInput::OnAwake();
    if (!aroundAnchor) aroundAnchor = transform();
}

float VyrDragAround::GetAngle(engine::Vector2 fingerPos, float offsetAngle) const {
    const engine::Vector3 w = GetWorldPos(fingerPos);
    const engine::Vector3 anchor = aroundAnchor ? aroundAnchor->position() : transform().position();
    // PointToAnger counts from the left direction; measuring from the finger
    // back to the anchor gives the anchor-to-finger direction from +x.
    const float a = VyrTool::PointToAnger({w.x, w.y}, {anchor.x, anchor.y});
    // fmod keeps the sign of its first argument, so 10 - 60 gives -50 and becomes 310. Adding 360
    // to a tiny negative value can round to exactly 360, which the last line turns into 0.
    float r = std::fmod(a + offsetAngleZ - offsetAngle, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

void VyrDragAround::OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) {
    VyrDragInput::OnDragBeginHandle(fingerPos, startPos);
    const float angle = GetAngle(fingerPos, 0.0f);
    // With the finger at 100 and CurrentAngle at 40 the offset is 60, so a move to 105 reports 45
    // and the turned object does not jump to the finger.
    const float offset = fixAngle ? angle - CurrentAngle() : 0.0f;
    cacheAngle = offset;
    oldAngle = GetAngle(fingerPos, offset);
    aroundCount = 0;
    // The begin hook gets the finger's angle without the offset, unlike the move hook.
    OnDragAngleBeginHandle(angle, 0);
}

void VyrDragAround::OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) {
    VyrDragInput::OnDragMoveHandle(fingerPos, delta);
    const float angle = GetAngle(fingerPos, cacheAngle);
    if (oldAngle > 0.0f) {
        // The bands tell a crossing from ordinary movement: 10 to 350 counts up, while 95 to 350
        // starts outside the low band and counts nothing.
        if (angle >= 300.0f && oldAngle <= 90.0f)
            ++aroundCount;
        else if (angle <= 90.0f && oldAngle >= 300.0f)
            --aroundCount;
    }
    oldAngle = angle;
    OnDragAngleMoveHandle(angle, aroundCount);
}

void VyrDragAround::OnDragEndHandle(engine::Vector2 fingerPos) {
    VyrDragInput::OnDragEndHandle(fingerPos);
    cacheAngle = 0.0f;
    OnDragAngleEndHandle(GetAngle(fingerPos, 0.0f), aroundCount);
}

}  // namespace VyrGame
