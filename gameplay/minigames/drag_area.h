#pragma once
// Draggable puzzle pieces over the framework's one-pointer drag.
//
// DragArea: the object follows the pointer in world space. With useOffset
// it keeps the distance it had to the pointer when the drag began (so it
// does not move at the begin); without it its centre jumps under the
// pointer. `movement` locks an axis (Horizontal keeps y, Vertical keeps x).
// Moves, not the begin, are clamped: first to maxPos on each axis, then to
// minPos (the lower bound wins when they contradict); the locked axis is
// never clamped. Subclasses override OnDragBegin / OnDragMove / OnDragEnd,
// which run after the position was set (the end: after the drag ended).
//
// DragHandle: a knob on a DragAdsorbHandle rail. On release the rail snaps
// it to the nearest stop (by x, or by y for a Vertical rail; the earlier
// stop on a tie) and the knob takes that stop's value; then OnValueChange
// runs, whether the value changed or not. SetValue moves the knob to the
// first stop holding the value and runs no callback.
//
// DragAdsorbHandle: the rail, a list of stops (value, marker object) and
// its own axis. A rail without stops is logged once and leaves the knob
// where it is; SetValue to a value no stop holds stores the value and
// leaves the knob where it is.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"
#include "framework/input/vyr_drag_input.h"

namespace Brinmor4 {

enum class Movement { Horizontal = 0, Vertical = 1, Any = 2 };

class DragArea : public VyrGame::VyrDragInput {
  public:
    bool useOffset = false;
    Movement movement = Movement::Horizontal;
    engine::Ref<engine::Transform> minPos;
    engine::Ref<engine::Transform> maxPos;

    engine::Transform& cachedTransform() const { return transform(); }
    const engine::Vector3& offset() const { return _offset; }
    // The drag's last pointer position in screen pixels.
    engine::Vector2 lastFingerPos() const { return _lastFinger; }

  protected:
    void OnAwake() override;
    void OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) override;
    void OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) override;
    void OnDragEndHandle(engine::Vector2 fingerPos) override;

    virtual void OnDragBegin() {}
    virtual void OnDragMove() {}
    virtual void OnDragEnd() {}

  private:
    engine::Vector3 _offset;
    engine::Vector2 _lastFinger;
};

class DragAdsorbHandle;

class DragHandle : public DragArea {
  public:
    engine::Ref<DragAdsorbHandle> handle;
    std::string value;
    engine::DelegateList<> OnValueChange;

    // Stores the value and moves the knob to its stop; no callback.
    void SetValue(const std::string& val);

  protected:
    void OnDragEnd() override;
};

struct PosInfo {
    std::string value;
    engine::Ref<engine::Transform> transform;
};

class DragAdsorbHandle : public VyrGame::BaseObject {
  public:
    std::vector<PosInfo> infos;
    Movement movement = Movement::Horizontal;

    // The released knob (it must be a DragHandle) snaps and takes the value.
    void OnDragComplete(DragArea& target);
    void AdsorbAndSetValue(DragHandle& target);
    // Snaps to the first stop holding the value; false when none does.
    bool AdsorbToValue(DragArea& target, const std::string& value);

    // Index of the nearest stop (earlier on a tie); -1 without stops.
    int GetMostClosedValue(const engine::Vector3& position) const;
    // The first stop of that value, or null.
    const PosInfo* GetInfo(const std::string& value) const;

  private:
    void Adsorb(DragArea& target, const engine::Transform& stop) const;
    bool HasStops() const;
    mutable bool _reportedEmpty = false;
};

}  // namespace Brinmor4
