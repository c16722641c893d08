/*
 * Turns drag angles into a time and poses both hands. The begin handler stores the hour in
 * cacheHour; each move adds the turn count to it, takes the minutes from the angle and passes both
 * to UpdateClock. A move without a begin would count from an old hour.
 */
#include "devtools/samples/clock_drag_control.h"

#include <cmath>

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::ClockDragControl, "VyrGame.ClockDragControl") {
    t.Base<VyrGame::VyrDragAround>();
    t.Field("hourStick", &VyrGame::ClockDragControl::hourStick);
    t.Field("mimutesStick", &VyrGame::ClockDragControl::mimutesStick);
    t.Field("clock", &VyrGame::ClockDragControl::clock);
    t.Field("curHour", &VyrGame::ClockDragControl::curHour);
    t.Field("curMinutes", &VyrGame::ClockDragControl::curMinutes);
}

namespace VyrGame {

namespace {

// fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -270 becomes
// 90.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

}  // namespace

void ClockDragControl::UpdateClock(int hour, int minutes) {
    curHour = hour;
    curMinutes = minutes;
    ChangeHour(hour, minutes);
    ChangeMinutes(minutes);
}

void ClockDragControl::ChangeHour(int hour, int minutes) {
    // The hand creeps with the minutes: 4:15 gives -(7.5 + 120) = -127.5 degrees.
    if (hourStick)
        hourStick->SetLocalEulerAngles(
            {0, 0, static_cast<float>(minutes) / 60.0f * -hoursToDegrees + static_cast<float>(hour) * -hoursToDegrees});
}

void ClockDragControl::ChangeMinutes(int minutes) {
    if (mimutesStick) mimutesStick->SetLocalEulerAngles({0, 0, static_cast<float>(minutes) * -minutesToDegrees});
}

float ClockDragControl::CurrentAngle() const { return Wrap360(static_cast<float>(curMinutes) * -minutesToDegrees); }

void ClockDragControl::OnDragAngleBeginHandle(float angle, int count) {
    VyrDragAround::OnDragAngleBeginHandle(angle, count);
    cacheHour = curHour;
}

void ClockDragControl::OnDragAngleMoveHandle(float angle, int count) {
    VyrDragAround::OnDragAngleMoveHandle(angle, count);
    if (angle == 0.0f) return;
    // Dial angles run against the clock: 270 becomes 90, and 90 / 6 is minute 15.
    const int minutes = static_cast<int>(Wrap360(-angle) / minutesToDegrees);
    // The count covers the whole drag, so adding it to curHour would count earlier turns again.
    UpdateClock(cacheHour + count, minutes);
    if (clock) clock->CheckUnlock(CurrentHour(), curMinutes);
}

}  // namespace VyrGame
