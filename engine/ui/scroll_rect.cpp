/*
 * Scrolls a content rectangle by writing its anchored position. Drags and wheel steps meet in
 * MoveContentTo, which holds switched-off axes still and clamps if asked, while
 * SetNormalizedPosition writes the position without either step. Bounds are compared in the view's
 * local space, and a move ends in Notify. Drag works only after BeginDrag has stored the pointer
 * and content positions it measures from.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// The content's rectangle in the view's local space (min and max corners).
void ContentBounds(const RectTransform& view, const RectTransform& content, Vector2& mn, Vector2& mx) {
    const auto corners = content.GetWorldCorners();
    mn = Vector2(view.transform().InverseTransformPoint(corners[0]));
    // Starting from a real corner, not zero, keeps the origin out of the bounds. All four corners
    // count because a rotated content can have its extremes at any of them.
    mx = mn;
    for (const Vector3& c : corners) {
        const Vector2 p(view.transform().InverseTransformPoint(c));
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
}
}  // namespace

ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

// Null when no viewport is set and this object has no RectTransform, so callers test the result.
RectTransform* ScrollRect::View() const {
    if (viewport_) return viewport_.get();
    return RectTransform::Of(sceneObject());
}

Vector2 ScrollRect::ClampOffset(Vector2 anchored) const {
    RectTransform* view = View();
    if (!content_ || view == nullptr) return anchored;
    // Bounds at the candidate position: shift the current ones by the move.
    Vector2 cmin;
    Vector2 cmax;
    ContentBounds(*view, *content_, cmin, cmax);
    const Vector2 shift = anchored - content_->anchoredPosition();
    cmin += shift;
    cmax += shift;
    const Rect v = view->rect();
    Vector2 result = anchored;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        float lo = cmin[axis];
        float hi = cmax[axis];
        const float vlo = v.min()[axis];
        const float vhi = v.max()[axis];
        // A content smaller than the view counts as view-sized around its
        // pivot, so it rests at its start.
        const float excess = (vhi - vlo) - (hi - lo);
        // The pivot splits the spare length between the two sides. A content 60 high with pivot 1
        // in a view of 100 gets all 40 added below: -10..50 becomes -50..50 and needs no
        // correction.
        if (excess > 0.0f) {
            const float pivot = content_->pivot()[axis];
            lo -= excess * pivot;
            hi += excess * (1.0f - pivot);
        }
        // The range is now at least as long as the view, so a gap can open at one end only.
        float offset = 0.0f;
        if (lo > vlo)
            offset = vlo - lo;
        else if (hi < vhi)
            offset = vhi - hi;
        result[axis] += offset;
    }
    return result;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    if (!content_) return;
    const Vector2 current = content_->anchoredPosition();
    if (!horizontal_) anchored.x = current.x;
    if (!vertical_) anchored.y = current.y;
    if (movement_ == ScrollMovement::Clamped) anchored = ClampOffset(anchored);
    // Pushing on against a clamped end changes nothing, so listeners are not called.
    if (anchored == current) return;
    content_->SetAnchoredPosition(anchored);
    Notify();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!content_ || view == nullptr) return Vector2::zero();
    Vector2 cmin;
    Vector2 cmax;
    ContentBounds(*view, *content_, cmin, cmax);
    const Rect v = view->rect();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float csize = cmax[axis] - cmin[axis];
        const float vsize = v.size()[axis];
        // Without hidden length there is nothing to divide by, so the answer is just 0 or 1.
        if (csize <= vsize) {
            out[axis] = v.min()[axis] > cmin[axis] ? 1.0f : 0.0f;
        } else {
            // For a view from -50 and a content of -150..150, this is (-50 + 150) / (300 - 100) =
            // 0.5.
            out[axis] = (v.min()[axis] - cmin[axis]) / (csize - vsize);
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* view = View();
    if (!content_ || view == nullptr) return;
    Vector2 cmin;
    Vector2 cmax;
    ContentBounds(*view, *content_, cmin, cmax);
    const Rect v = view->rect();
    Vector2 anchored = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // NaN leaves this axis where it is.
        if (std::isnan(p[axis])) continue;
        const float hidden = (cmax[axis] - cmin[axis]) - v.size()[axis];
        // Inverts normalizedPosition by finding where the low edge belongs. With 200 hidden, 0.25
        // wants it at -50 - 50 = -100, so a content starting at -250 moves up by 150.
        const float wantMin = v.min()[axis] - p[axis] * hidden;
        anchored[axis] += wantMin - cmin[axis];
    }
    if (anchored == content_->anchoredPosition()) return;
    content_->SetAnchoredPosition(anchored);
    Notify();
}

// The other axis is handed its current value, which for a content larger than the view maps back
// to the same place.
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::Notify() { onValueChanged.Invoke(normalizedPosition()); }

void ScrollRect::BeginDrag(Vector2 screenPoint) {
    RectTransform* view = View();
    if (!content_ || view == nullptr || !isActiveAndEnabled()) return;
    if (!view->ScreenPointToLocal(screenPoint, pointerStartLocal_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::Drag(Vector2 screenPoint) {
    RectTransform* view = View();
    if (!dragging_ || !content_ || view == nullptr || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!view->ScreenPointToLocal(screenPoint, local)) return;
    // Measured from the start of the drag, not from the last call, so overshoot past a clamped end
    // does not build up. Both points are in the view's space, so the content's own movement does
    // not disturb them.
    MoveContentTo(contentStart_ + (local - pointerStartLocal_));
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Scroll(Vector2 delta) {
    if (!content_ || !isActiveAndEnabled()) return;
    // A larger anchored y moves the content up, so a positive wheel step has to lower it.
    delta.y = -delta.y;
    if (vertical_ && !horizontal_) {
        // With one axis enabled, the stronger component drives it: (3, 1) on a vertical list is
        // (3, -1) by now, and y becomes 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    MoveContentTo(content_->anchoredPosition() + delta * sensitivity_);
}

void ScrollRect::HandleInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::HandleBeginDrag(PointerEventData& e) {
    // Only button 0 drags. The same test in HandleEndDrag keeps another button's release from
    // ending the drag.
    if (e.button != 0) return;
    BeginDrag(e.position);
}

void ScrollRect::HandleDrag(PointerEventData& e) {
    if (e.button != 0) return;
    Drag(e.position);
}

void ScrollRect::HandleEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    EndDrag();
}

void ScrollRect::HandleScroll(PointerEventData& e) { Scroll(e.scrollDelta); }

}  // namespace engine

ENGINE_REFLECT(engine::ScrollMovement, "engine.ScrollMovement") {
    t.Value("Unrestricted", engine::ScrollMovement::Unrestricted);
    t.Value("Clamped", engine::ScrollMovement::Clamped);
}

// Properties go through their getters and setters, while onValueChanged is registered as the
// member itself. The state of a running drag is not registered.
ENGINE_REFLECT(engine::ScrollRect, "engine.ScrollRect") {
    t.Property("content", &engine::ScrollRect::content, &engine::ScrollRect::SetContent);
    t.Property("viewport", &engine::ScrollRect::viewport, &engine::ScrollRect::SetViewport);
    t.Property("horizontal", &engine::ScrollRect::horizontal, &engine::ScrollRect::SetHorizontal);
    t.Property("vertical", &engine::ScrollRect::vertical, &engine::ScrollRect::SetVertical);
    t.Property("movementType", &engine::ScrollRect::movementType, &engine::ScrollRect::SetMovementType);
    t.Property("scrollSensitivity", &engine::ScrollRect::scrollSensitivity, &engine::ScrollRect::SetScrollSensitivity);
    t.Field("onValueChanged", &engine::ScrollRect::onValueChanged);
}
