#pragma once
// ClockDragControl: the rotary-clock demo. Turning the minute hand round
// the dial sets the minutes from the dial angle and the hours from the
// number of full turns since the drag began; both hands follow and the
// read-out shows the time on a 12-hour dial.

#include "devtools/samples/example_clock.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/input/vyr_drag_around.h"

namespace VyrGame {

class ClockDragControl : public VyrDragAround {
public:
    static constexpr float hoursToDegrees = 30.0f;
    static constexpr float minutesToDegrees = 6.0f;

    engine::Ref<engine::Transform> hourStick;
    engine::Ref<engine::Transform> mimutesStick;
    engine::Ref<ExampleClock> clock;
    int curHour = 0;
    int curMinutes = 0;
    int cacheHour = 0;

    void UpdateClock(int hour, int minutes);
    void ChangeHour(int hour, int minutes);
    void ChangeMinutes(int minutes);

    int CurrentHour() const { return curHour % 12; }
    int CurrentMinutes() const { return curMinutes; }
    float CurrentAngle() const override;

    void OnDragAngleBeginHandle(float angle, int count) override;
    void OnDragAngleMoveHandle(float angle, int count) override;
};

}  // namespace VyrGame
