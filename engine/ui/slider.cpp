/*
 * Keeps a number between two limits and mirrors it in the anchors of a fill and a handle. Code and
 * pointer input both end in Set, which clamps, stores, moves the rectangles and then notifies.
 * Pointer positions first pass through ValueAtScreenPoint, which inverts the mapping UpdateVisuals
 * draws. Setters that change the mapping rather than the value call UpdateVisuals themselves,
 * because Set returns early when the value stays the same.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Slider::Slider() = default;
Slider::~Slider() = default;

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    // Notifies only if the new limit moves the value. With value 5 in 0..10, a max of 20 leaves
    // the value alone but its position drops from 0.5 to 0.25, hence the separate UpdateVisuals.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(const Ref<RectTransform>& r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(const Ref<RectTransform>& r) {
    handleRect_ = r;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // std::clamp requires lo <= hi, while min may be set above max.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;  // NaN would pass every clamp; keep the value
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    // Listeners run last, so they see the new value and the moved handle. One that sets the same
    // value again stops at the equality check.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work, as both differences turn negative:
    // 7.5 in 10..0 gives -2.5 / -10 = 0.25.
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
    if (std::isnan(v)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f));
}

RectTransform* Slider::Track() const {
    // A rectangle without a parent falls through to the next choice.
    if (handleRect_)
        if (RectTransform* p = handleRect_->parentRect()) return p;
    if (fillRect_)
        if (RectTransform* p = fillRect_->parentRect()) return p;
    return RectTransform::Of(sceneObject());
}

float Slider::ValueAtScreenPoint(Vector2 screenPoint) const {
    RectTransform* track = Track();
    if (track == nullptr) return value_;
    Vector2 local;
    if (!track->ScreenPointToLocal(screenPoint, local)) return value_;
    const int axis = horizontal() ? 0 : 1;
    const Rect r = track->rect();
    const float length = r.size()[axis];
    // The negated comparison also catches a NaN length.
    if (!(std::fabs(length) > 1e-6f)) return value_;  // a track without length gives no value
    // On a track from -100 to 100, local x -50 gives 50 / 200 = 0.25. In 0..10 that is 2.5, or 7.5
    // when reversed.
    float t = (local[axis] - r.min()[axis]) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    return min_ + (max_ - min_) * t;
}

void Slider::PointerAt(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    Set(ValueAtScreenPoint(screenPoint), true);
}

void Slider::UpdateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    if (fillRect_) {
        Vector2 amin = fillRect_->anchorMin();
        Vector2 amax = fillRect_->anchorMax();
        // Only the slide axis is written; the cross-axis anchors keep their layout. For n = 0.25
        // the fill spans 0..0.25, or 0.75..1 when reversed, with the handle at 0.25 or 0.75.
        amin[axis] = reversed() ? 1.0f - n : 0.0f;
        amax[axis] = reversed() ? 1.0f : n;
        fillRect_->SetAnchors(amin, amax);
    }
    if (handleRect_) {
        Vector2 amin = handleRect_->anchorMin();
        Vector2 amax = handleRect_->anchorMax();
        amin[axis] = amax[axis] = reversed() ? 1.0f - n : n;
        handleRect_->SetAnchors(amin, amax);
    }
}

void Slider::HandlePointerDown(PointerEventData& e) {
    Widget::HandlePointerDown(e);
    if (e.button != 0) return;
    PointerAt(e.position);
}

void Slider::HandleInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::HandleDrag(PointerEventData& e) {
    if (e.button != 0) return;
    PointerAt(e.position);
}

void Slider::OnEnabled() {
    Widget::OnEnabled();
    UpdateVisuals();
}

}  // namespace engine

ENGINE_REFLECT(engine::SliderDirection, "engine.SliderDirection") {
    t.Value("LeftToRight", engine::SliderDirection::LeftToRight);
    t.Value("RightToLeft", engine::SliderDirection::RightToLeft);
    t.Value("BottomToTop", engine::SliderDirection::BottomToTop);
    t.Value("TopToBottom", engine::SliderDirection::TopToBottom);
}

ENGINE_REFLECT(engine::Slider, "engine.Slider") {
    t.Base<engine::Widget>();
    t.Property("fillRect", &engine::Slider::fillRect, &engine::Slider::SetFillRect);
    t.Property("handleRect", &engine::Slider::handleRect, &engine::Slider::SetHandleRect);
    t.Property("direction", &engine::Slider::direction, &engine::Slider::SetDirection);
    t.Property("minValue", &engine::Slider::minValue, &engine::Slider::SetMinValue);
    t.Property("maxValue", &engine::Slider::maxValue, &engine::Slider::SetMaxValue);
    t.Property("wholeNumbers", &engine::Slider::wholeNumbers, &engine::Slider::SetWholeNumbers);
    // Writing this property is silent, but it clamps to the limits of that moment: 7 written while
    // max is still 1 is stored as 1.
    t.Property("value", &engine::Slider::value, &engine::Slider::SetValueWithoutNotify);
    t.Field("onValueChanged", &engine::Slider::onValueChanged);
    t.Method("SetValue", &engine::Slider::SetValue);
}
