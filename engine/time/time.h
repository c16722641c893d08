#pragma once
// The clocks. Clock is the World's instance; Time is the static facade game
// code reads (current world; zeros without one).
//
// Headless runs advance by a fixed step (1/60 s unless set). At a constant
// step and time scale, time = time at the last change + frames since then ×
// step × scale (never a running sum), so 50 frames of 0.1 s read exactly 5.
// Windowed runs pass the measured delta, clamped to 1/3 s.
//
// deltaTime is step × timeScale for the frame (the fixed step inside fixed
// updates); smoothDeltaTime is the mean of the last 8 scaled deltas.
// At time scale 0, scaled time, fixed steps and scaled waits stop. Clocks are
// doubles inside and floats outside.

#include <array>
#include <cstdint>

namespace engine {

class Clock {
  public:
    static constexpr double kDefaultStep = 1.0 / 60.0;
    static constexpr double kDefaultFixedStep = 0.02;
    static constexpr double kMaxDelta = 1.0 / 3.0;

    // A float duration as the decimal it was written as (0.3f -> 0.3), so a
    // wait of 0.3 s falls due after three frames of 0.1 s, not four.
    static double FromFloat(float seconds);

    // Headless step in seconds (> 0; others are refused with an error).
    void SetStep(double seconds);
    double step() const { return step_; }

    // >= 0; a negative scale is refused with an error.
    void SetTimeScale(double scale);
    double timeScale() const { return timeScale_; }

    // > 0; others are refused with an error.
    void SetFixedDeltaTime(double seconds);
    double fixedDeltaTime() const { return fixedDeltaTime_; }

    // Starts a frame: headless advances by step(); measured advances by the
    // given real delta (clamped to kMaxDelta).
    void BeginFrame();
    void BeginFrameMeasured(double realDelta);

    // Fixed steps due this frame (at most kMaxDelta worth); EnterFixedStep /
    // LeaveFixedStep bracket each one.
    int FixedStepsDue();
    void EnterFixedStep();
    void LeaveFixedStep();
    bool inFixedStep() const { return inFixedStep_; }

    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_; }
    // Scaled time of this frame (fixed time inside fixed updates).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Scaled time of the frame regardless of fixed steps (scheduler base).
    double frameTime() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    double fixedTime() const { return fixedTime_; }
    double smoothDeltaTime() const;
    // Frames begun so far (1 during the first frame).
    std::int64_t frameCount() const { return frameCount_; }

  private:
    void Rebase();

    double step_ = kDefaultStep;
    double timeScale_ = 1.0;
    double fixedDeltaTime_ = kDefaultFixedStep;

    std::int64_t frameCount_ = 0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;

    // Bases for the exact headless products.
    std::int64_t baseFrame_ = 0;
    double baseTime_ = 0.0;
    double baseUnscaled_ = 0.0;
    bool measured_ = false;

    // Fixed steps: fixedTime = fixedBase + fixedCount × fixedDeltaTime.
    double fixedBase_ = 0.0;
    std::int64_t fixedCount_ = 0;
    double fixedTime_ = 0.0;
    bool inFixedStep_ = false;

    std::array<double, 8> recent_{};
    int recentCount_ = 0;
    int recentNext_ = 0;
};

// Static access to the current world's clock.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float smoothDeltaTime();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Double precision reads, for code that accumulates.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace engine
