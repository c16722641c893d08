#pragma once
// GameUtilsClass::DragUIController: drag to pan. On each UI drag event
// (while not locked) it keeps the event's delta and moves its local
// position by delta / parentZoom, each of x and y clamped into [min, max];
// z stays.

#include "engine/core/component.h"
#include "engine/input/event_handlers.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace VyrGame {

class GameUtilsClass {
  public:
    GameUtilsClass() = delete;
    class DragUIController;
};

class GameUtilsClass::DragUIController : public engine::Component, public engine::DragHandler {
  public:
    engine::Vector2 min{-100.0f, -100.0f};
    engine::Vector2 max{100.0f, 100.0f};
    float parentZoom = 1.0f;
    bool lockController = false;

    // The last drag delta.
    engine::Vector2 Delta() const { return delta_; }
    // The world position.
    engine::Vector3 Position() const;

    void HandleDrag(engine::PointerEventData& e) override;

  private:
    engine::Vector2 delta_;
};

}  // namespace VyrGame
