/*
 * Keeps scaled, unscaled and fixed time for a world and offers them to game code as floats.
 * Headless frames compute time from a base and a frame count, so rounding errors do not pile up,
 * while measured frames add up clamped deltas. Any change of step or scale moves the base first.
 * The fixed clock trails the frame time: FixedStepsDue says how many steps are owed, and each
 * EnterFixedStep pays one.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
std::string Text(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// A float as the decimal it was written as (0.1f -> 0.1).
double Decimal(float f) {
    // Infinity and NaN pass through unchanged, so the Clock setters can refuse them.
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[64];
    // Writes the shortest digits that read back as the same float, then parses them as a double. A
    // plain cast of 0.1f would keep the float's error, about 0.1000000015.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, r.ptr, d);
    return d;
}
}  // namespace

double Clock::FromFloat(float seconds) {
    return Decimal(seconds);
}

// Makes the present the new starting point, so a later change of step or scale affects only the
// frames to come. After 10 frames of 0.1 s, a step of 0.2 s gives 1.2 next, not 11 × 0.2 = 2.2.
void Clock::Rebase() {
    baseFrame_ = frameCount_;
    baseTime_ = time_;
    baseUnscaled_ = unscaledTime_;
}

void Clock::SetStep(double seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        Log::Error("Frame step must be positive, got " + Text(seconds));
        return;
    }
    Rebase();
    step_ = seconds;
}

void Clock::SetTimeScale(double scale) {
    if (!(scale >= 0.0) || !std::isfinite(scale)) {
        Log::Error("Time scale must be zero or more, got " + Text(scale));
        return;
    }
    Rebase();
    timeScale_ = scale;
}

void Clock::SetFixedDeltaTime(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        Log::Error("Fixed step must be positive, got " + Text(seconds));
        return;
    }
    // The new length counts from the fixed time already reached, so past steps keep their times.
    fixedBase_ = fixedTime_;
    fixedCount_ = 0;
    fixedDeltaTime_ = seconds;
}

void Clock::BeginFrame() {
    // Measured frames leave the base behind, so it must catch up before the products are used
    // again, or time would jump.
    if (measured_) {
        Rebase();
        measured_ = false;
    }
    ++frameCount_;
    double k = static_cast<double>(frameCount_ - baseFrame_);
    unscaledTime_ = baseUnscaled_ + k * step_;
    time_ = baseTime_ + k * step_ * timeScale_;
    unscaledDeltaTime_ = step_;
    deltaTime_ = step_ * timeScale_;
    realtime_ = unscaledTime_;
    // A ring of the latest scaled deltas; once full, the oldest is overwritten.
    recent_[recentNext_] = deltaTime_;
    recentNext_ = (recentNext_ + 1) % static_cast<int>(recent_.size());
    recentCount_ = std::min(recentCount_ + 1, static_cast<int>(recent_.size()));
}

void Clock::BeginFrameMeasured(double realDelta) {
    // A non-finite delta counts as 0, a negative one is raised to 0, and a long stall is cut to
    // kMaxDelta.
    double d = std::clamp(std::isfinite(realDelta) ? realDelta : 0.0, 0.0, kMaxDelta);
    measured_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = d;
    deltaTime_ = d * timeScale_;
    unscaledTime_ += d;
    time_ += deltaTime_;
    realtime_ += d;
    recent_[recentNext_] = deltaTime_;
    recentNext_ = (recentNext_ + 1) % static_cast<int>(recent_.size());
    recentCount_ = std::min(recentCount_ + 1, static_cast<int>(recent_.size()));
}

// The small addition before floor rescues quotients just under a whole number: 0.3 / 0.1 comes out
// slightly below 3 in doubles and would lose a step.
int Clock::FixedStepsDue() {
    // Whole fixed steps between the fixed clock and this frame's time, at
    // most kMaxDelta worth; a larger backlog is dropped.
    double steps = std::floor((time_ - fixedBase_) / fixedDeltaTime_ + 1e-7);
    std::int64_t due = static_cast<std::int64_t>(steps) - fixedCount_;
    if (due <= 0) return 0;
    // At 0.02 s the cap is 16 steps. The lower limit of 1 lets a fixed step longer than kMaxDelta
    // run at all.
    auto cap = static_cast<std::int64_t>(std::max(1.0, std::floor(kMaxDelta / fixedDeltaTime_ + 1e-9)));
    // Example: a 1 s frame from zero at 0.02 s owes 50 steps but runs 16. The base moves to 1 -
    // 0.32 = 0.68, so the sixteenth ends at 1.0 and the other 34 are dropped.
    if (due > cap) {
        // Restart the fixed clock so that after cap steps it meets time_.
        fixedBase_ = time_ - static_cast<double>(fixedCount_ + cap) * fixedDeltaTime_;
        due = cap;
    }
    return static_cast<int>(due);
}

void Clock::EnterFixedStep() {
    ++fixedCount_;
    fixedTime_ = fixedBase_ + static_cast<double>(fixedCount_) * fixedDeltaTime_;
    inFixedStep_ = true;
}

void Clock::LeaveFixedStep() {
    inFixedStep_ = false;
}

double Clock::smoothDeltaTime() const {
    if (recentCount_ == 0) return 0.0;
    double sum = 0.0;
    // Slots fill from index 0, so the first recentCount_ are valid even before the ring wraps;
    // order does not matter to a mean.
    for (int i = 0; i < recentCount_; ++i) sum += recent_[i];
    return sum / recentCount_;
}

// --- facade ---

namespace {
// Looked up on each call, so the facade follows whichever world is current; null means there is
// none.
const Clock* C() {
    World* w = World::Current();
    return w ? &w->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    return C() ? static_cast<float>(C()->deltaTime()) : 0.0f;
}
float Time::unscaledDeltaTime() {
    return C() ? static_cast<float>(C()->unscaledDeltaTime()) : 0.0f;
}
float Time::time() {
    return C() ? static_cast<float>(C()->time()) : 0.0f;
}
float Time::unscaledTime() {
    return C() ? static_cast<float>(C()->unscaledTime()) : 0.0f;
}
float Time::realtimeSinceStartup() {
    return C() ? static_cast<float>(C()->realtimeSinceStartup()) : 0.0f;
}
float Time::fixedDeltaTime() {
    // Falls back to the default step instead of zero, as timeScale falls back to 1.
    return C() ? static_cast<float>(C()->fixedDeltaTime()) : static_cast<float>(Clock::kDefaultFixedStep);
}
void Time::SetFixedDeltaTime(float seconds) {
    // Goes through Decimal so that 0.02f sets exactly the double 0.02, keeping step counts even.
    // Without a world the call does nothing.
    if (World* w = World::Current()) w->clock().SetFixedDeltaTime(Decimal(seconds));
}
float Time::fixedTime() {
    return C() ? static_cast<float>(C()->fixedTime()) : 0.0f;
}
float Time::smoothDeltaTime() {
    return C() ? static_cast<float>(C()->smoothDeltaTime()) : 0.0f;
}
int Time::frameCount() {
    return C() ? static_cast<int>(C()->frameCount()) : 0;
}
float Time::timeScale() {
    return C() ? static_cast<float>(C()->timeScale()) : 1.0f;
}
void Time::SetTimeScale(float scale) {
    if (World* w = World::Current()) w->clock().SetTimeScale(Decimal(scale));
}
double Time::timeAsDouble() {
    return C() ? C()->time() : 0.0;
}
double Time::unscaledTimeAsDouble() {
    return C() ? C()->unscaledTime() : 0.0;
}

}  // namespace engine
