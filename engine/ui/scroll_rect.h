#pragma once
// ScrollRect: scrolls a content rectangle inside a viewport by drags and
// scroll-wheel steps. No inertia: the content stops when the drag ends.
// Clamped movement keeps the content covering the viewport (a content
// smaller than the viewport stays at its start); Unrestricted does not.
// normalizedPosition is (0, 0) at the content's left/bottom end and (1, 1)
// at its right/top end; onValueChanged gets it whenever the content moves.
// Drags arrive through the event handlers or are forwarded by other
// components (BeginDrag/Drag/EndDrag with screen points).

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/core/component.h"
#include "engine/input/event_handlers.h"
#include "engine/reflect/callback_list.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted = 0, Clamped = 1 };

class ScrollRect : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    ScrollRect();
    ~ScrollRect() override;

    const Ref<RectTransform>& content() const { return content_; }
    void SetContent(const Ref<RectTransform>& c) { content_ = c; }
    // The visible window (the scroll rect's own rectangle when unset).
    const Ref<RectTransform>& viewport() const { return viewport_; }
    void SetViewport(const Ref<RectTransform>& v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollMovement movementType() const { return movement_; }
    void SetMovementType(ScrollMovement m) { movement_ = m; }
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float s) { sensitivity_ = s; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    CallbackList<Vector2> onValueChanged;

    // Drag by screen points (from the handlers or forwarded).
    void BeginDrag(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    void EndDrag();
    bool dragging() const { return dragging_; }
    // A scroll-wheel delta (y up scrolls the content down).
    void Scroll(Vector2 delta);

    void HandleInitializePotentialDrag(PointerEventData& e) override;
    void HandleBeginDrag(PointerEventData& e) override;
    void HandleDrag(PointerEventData& e) override;
    void HandleEndDrag(PointerEventData& e) override;
    void HandleScroll(PointerEventData& e) override;

  private:
    RectTransform* View() const;
    // Moves the content's anchored position, clamped when Clamped.
    void MoveContentTo(Vector2 anchored);
    Vector2 ClampOffset(Vector2 anchored) const;
    void Notify();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movement_ = ScrollMovement::Clamped;
    float sensitivity_ = 1.0f;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
};

}  // namespace engine
