/*
 * Ties an object's local position to its clip offset and tells listeners when that offset changes.
 * SetLocalPosition moves the transform before it passes the negated position to SetClipOffset, so
 * onClipMove handlers already see the object in its new place.
 */
#include "framework/layout/vyr_wrap_view.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::VyrWrapView, "VyrGame.VyrWrapView") {
    t.Base<VyrGame::BaseObject>();
    t.Field("clipCenter", &VyrGame::VyrWrapView::clipCenter);
    t.Field("clipSize", &VyrGame::VyrWrapView::clipSize);
}

namespace VyrGame {

engine::Vector3 VyrWrapView::mCorners[4];

void VyrWrapView::SetClipOffset(engine::Vector2 value) {
    // A dropped change leaves the stored offset as it was, so small steps add up against the old
    // value: two steps of 0.0008 pass the limit together and fire once.
    if (std::fabs(value.x - clipOffset_.x) <= 0.001f && std::fabs(value.y - clipOffset_.y) <= 0.001f) return;
    clipOffset_ = value;
    onClipMove.Invoke(this);
}

const engine::Vector3 (&VyrWrapView::WorldCorners() const)[4] {
    const float x0 = clipOffset_.x + clipCenter.x - clipSize.x / 2.0f;
    const float y0 = clipOffset_.y + clipCenter.y - clipSize.y / 2.0f;
    const float x1 = x0 + clipSize.x;
    const float y1 = y0 + clipSize.y;
    const engine::Transform& t = transform();
    mCorners[0] = t.TransformPoint({x0, y0, 0.0f});
    mCorners[1] = t.TransformPoint({x0, y1, 0.0f});
    mCorners[2] = t.TransformPoint({x1, y1, 0.0f});
    mCorners[3] = t.TransformPoint({x1, y0, 0.0f});
    return mCorners;
}

engine::Vector3 VyrWrapView::LocalPosition() const { return transform().localPosition(); }

void VyrWrapView::SetLocalPosition(const engine::Vector3& value) {
    if (value == transform().localPosition()) return;
    transform().SetLocalPosition(value);
    SetClipOffset({-value.x, -value.y});
}

}  // namespace VyrGame
