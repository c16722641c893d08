#pragma once
// VyrDragAround: a rotary drag around an anchor with a turn counter.
// Angles are degrees counter-clockwise from +x in [0, 360). Crossing the
// zero angle clockwise (from 90 or less to 300 or more) counts one turn up,
// counter-clockwise one turn down; nothing is counted while the previous
// angle is 0 or less (so not before the first drag).
#include "framework/input/vyr_drag_input.h"

namespace engine {
class Transform;
}

namespace VyrGame {

class VyrDragAround : public VyrDragInput {
  public:
    float offsetAngleZ = 0.0f;
    engine::Ref<engine::Transform> aroundAnchor;
    bool fixAngle = true;
    float oldAngle = -1.0f;
    int aroundCount = 0;
    float cacheAngle = 0.0f;

    // (finger angle + offsetAngleZ - offsetAngle) in [0, 360).
    float GetAngle(engine::Vector2 fingerPos, float offsetAngle) const;
    float GetAngle(engine::Vector2 fingerPos) const { return GetAngle(fingerPos, cacheAngle); }

  protected:
    void OnAwake() override;
    void OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) override;
    void OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) override;
    void OnDragEndHandle(engine::Vector2 fingerPos) override;

    virtual void OnDragAngleBeginHandle(float angle, int count) {
        (void)angle;
        (void)count;
    }
    virtual void OnDragAngleMoveHandle(float angle, int count) {
        (void)angle;
        (void)count;
    }
    virtual void OnDragAngleEndHandle(float angle, int count) {
        (void)angle;
        (void)count;
    }
    // The current angle of what the subclass turns.
    virtual float CurrentAngle() const { return 0.0f; }
};

}  // namespace VyrGame
