#pragma once
// VyrWrapDragArea: moves a wrap view's object with a drag along one axis:
// the world-space drag distance is applied to the view's local position.
#include "framework/input/vyr_drag_input.h"

namespace VyrGame {

class VyrWrapView;

class VyrWrapDragArea : public VyrDragInput {
  public:
    enum class Movement { Horizontal = 0, Vertical = 1 };

    Movement movement = Movement::Horizontal;
    engine::Ref<VyrWrapView> wrapView;
    engine::Vector3 cacheDragPos;
    engine::Vector3 cacheWrapPos;

  protected:
    void OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) override;
    void OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) override;
    virtual void WrapDragBegin() {}
    virtual void WrapDragMove(engine::Vector2 movePos) { (void)movePos; }
};

}  // namespace VyrGame
