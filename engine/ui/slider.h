#pragma once
// Slider: a value between min and max set by code or by the pointer.
//   wholeNumbers  values are rounded (halves to even) to integers
//   direction     which end of the track is min
//   fillRect      stretched from the min end to the value
//   handleRect    placed at the value
// The pointer (down and drag) sets the value from its position along the
// handle's parent rectangle (else the fill's parent, else the slider's own
// rectangle). onValueChanged gets the new value whenever it changes, except
// through SetValueWithoutNotify. A zero-length track keeps the value.

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/reflect/callback_list.h"
#include "engine/ui/widget.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Widget, public PotentialDragHandler, public DragHandler {
  public:
    Slider();
    ~Slider() override;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    const Ref<RectTransform>& fillRect() const { return fillRect_; }
    void SetFillRect(const Ref<RectTransform>& r);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void SetHandleRect(const Ref<RectTransform>& r);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    CallbackList<float> onValueChanged;

    // The value for a screen point (the pointer's), or the current value
    // when the track has no length or the point misses its plane.
    float ValueAtScreenPoint(Vector2 screenPoint) const;
    // Pointer down or drag at the screen point: sets the value when active
    // and interactable.
    void PointerAt(Vector2 screenPoint);

    // Places fill and handle for the current value.
    void UpdateVisuals();

    // Down and drag with the left button set the value; drags start at once.
    void HandlePointerDown(PointerEventData& e) override;
    void HandleInitializePotentialDrag(PointerEventData& e) override;
    void HandleDrag(PointerEventData& e) override;

  protected:
    void OnEnabled() override;

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    RectTransform* Track() const;
    bool horizontal() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft; }
    bool reversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
