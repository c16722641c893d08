#pragma once
// VyrDragScrollRect: passes the drag events of a child on to the enclosing
// scroll view (found on the object or its nearest ancestor unless set), so
// dragging an item scrolls the list. Events are dropped while the component
// is disabled or its object inactive, or when there is no scroll view.
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "framework/core/base_object.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

namespace VyrGame {

class VyrDragScrollRect : public BaseObject,
                          public engine::PotentialDragHandler,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
  public:
    engine::Ref<engine::ScrollRect> scrollView;

    void HandleBeginDrag(engine::PointerEventData& e) final { OnBeginDrag(e); }
    void HandleDrag(engine::PointerEventData& e) final { OnDrag(e); }
    void HandleEndDrag(engine::PointerEventData& e) final { OnEndDrag(e); }
    void HandleInitializePotentialDrag(engine::PointerEventData& e) final { OnInitializePotentialDrag(e); }

    virtual void OnBeginDrag(engine::PointerEventData& e);
    virtual void OnDrag(engine::PointerEventData& e);
    virtual void OnEndDrag(engine::PointerEventData& e);
    virtual void OnInitializePotentialDrag(engine::PointerEventData& e);

  protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Find();
    bool CanForward() const;

    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::ScrollRect> mScroll;
    bool mAutoFind = false;
    bool mStarted = false;
};

}  // namespace VyrGame
