#pragma once
// Tweens: timed changes of a value, advanced by the tween manager at frame
// step 6, after routines, in the order they were made (so of two tweens on
// one value the later one wins each frame).
//
//     auto t = engine::TweenTo<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 0.3f,
//                                     group);  // target, for TweenManager::Kill(group)
//     t->SetEase(engine::Ease::OutCubic).SetLoops(2, engine::LoopType::Yoyo).OnComplete([] { ... });
//     bool completed = co_await *t;            // in a routine or task: true on completion, false on kill
//
// Rules:
// - Time base: a tween made in frame N counts the deltas of frames N+1,
//   N+2, ... (scaled time, or unscaled time with SetUnscaled) and completes in
//   the first frame where they reach its delay plus its loops' length. Under
//   a time scale of 0 scaled tweens stand still.
// - The start value is read when the tween starts: when it is made, at the
//   end of its delay, or when its sequence reaches it. Later changes of the
//   value by others are overwritten, never read.
// - The default ease is OutQuad (sequences: Linear). Eased progress 0 and 1
//   give the start and end values exactly.
// - Loops: n >= 1, or -1 for ever. Restart replays from the start, Yoyo plays
//   every second loop backwards, Incremental moves start and end on by
//   (end - start) each loop. The delay comes once, before the first loop.
//   Completion comes after the last loop.
// - Ending: a tween ends once, by completing or by being killed. OnComplete
//   callbacks run only on completion; OnKill callbacks run at every end,
//   after the OnComplete callbacks when it completed. A tween whose target
//   object has been destroyed is killed (not completed) at the next step 6.
//   A throwing getter or setter is logged "Tween.Update: <what>" and kills
//   the tween; a throwing callback is logged and the others still run.
// - Awaiting (co_await *tween) resumes at the first step 6 after the end and
//   gives true when the tween completed, false when it was killed. Tasks and
//   routines may also co_await the shared_ptr itself (an operation with
//   done()), which gives nothing.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/sched/wait.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine {

class Sequence;
class Tween;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

enum class TweenState { Running, Completed, Killed };

// co_await *tween: true on completion, false on kill.
class TweenAwaiter {
  public:
    explicit TweenAwaiter(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    bool await_ready() const noexcept;
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        Register(h, detail::RoutineOf(h));
        return true;
    }
    bool await_resume() const noexcept;

  private:
    void Register(std::coroutine_handle<> h, std::uint64_t routine);
    std::shared_ptr<Tween> tween_;
};

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (chainable) ---
    // Seconds before the first loop; the start value is read when it ends.
    // Ignored with a warning once the tween has started.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Eases by the curve's value at the progress (time 0..1).
    Tween& SetEase(AnimationCurve curve);
    // Advances by unscaled time (ignored inside a sequence, which sets the time).
    Tween& SetUnscaled(bool unscaled = true);
    // loops >= 1, or -1 for ever; 0 counts as 1; other values are refused with an error.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(TweenTarget target);
    // Callbacks run in the order added.
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // --- control ---
    // Jumps to the end (the end of the current loop when looping for ever),
    // runs the completion callbacks, and ends. Inside a sequence it does
    // nothing but warn: complete the sequence instead.
    void Complete();
    // Ends at once without completion (complete = true: as Complete()).
    void Kill(bool complete = false);

    // --- state ---
    TweenState state() const { return state_; }
    bool IsActive() const { return state_ == TweenState::Running; }
    bool IsComplete() const { return state_ == TweenState::Completed; }
    // Ended either way (an operation for WaitUntil-style waits).
    bool done() const { return state_ != TweenState::Running; }

    float duration() const { return static_cast<float>(duration_); }
    float delay() const { return static_cast<float>(delay_); }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool unscaled() const { return unscaled_; }
    const TweenTarget& target() const { return target_; }
    // Seconds advanced so far, the delay included.
    double elapsed() const { return elapsed_; }
    // Delay plus every loop; infinity when looping for ever.
    double fullDuration() const;
    bool inSequence() const { return inSequence_; }

    TweenAwaiter operator co_await() { return TweenAwaiter(shared_from_this()); }

  protected:
    Tween(double duration, Ease defaultEase);

    // Reads the start value(s).
    virtual void CaptureStart() = 0;
    // Applies the state of loop `loop` at `position` (0..1 along the path,
    // already mirrored on the backward loops of a yoyo).
    virtual void ApplyAt(std::int64_t loop, double position) = 0;
    // Drops getters, setters and other captured state once the tween has
    // ended for good.
    virtual void ReleaseResources() {}
    // Called when the tween ends, before its callbacks.
    virtual void Ended(bool completed) { (void)completed; }
    // True when the target is this, or (sequences) held by a child.
    virtual bool Holds(const TweenTarget& target) const { return target_ == target; }
    // Called after a sequence has put this child back to its start.
    virtual void Rewound() {}

    // The ease applied to a path position.
    double Eased(double position) const;
    bool captured() const { return captured_; }
    std::int64_t effectiveLoops() const;

  private:
    friend class Sequence;
    friend class TweenManager;

    // Moves to `t` seconds since the start (delay included).
    void Goto(double t);
    // Moves to the end of loop `loop`.
    void GotoEnd(std::int64_t loop);
    // Top-level advance by dt seconds.
    void Step(double dt);
    // Applies loop k at u (0..1 of the loop's time).
    void Apply(std::int64_t loop, double u);
    // Ends once; runs Ended, then the callbacks.
    void Finish(TweenState how);
    // Ends without callbacks (the manager going away) and releases.
    void Abandon();
    void ReleaseAll();

    double duration_;
    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    std::optional<AnimationCurve> curve_;
    bool unscaled_ = false;
    TweenTarget target_;
    std::vector<std::function<void()>> onComplete_;
    std::vector<std::function<void()>> onKill_;

    TweenState state_ = TweenState::Running;
    double elapsed_ = 0.0;
    std::int64_t createdFrame_ = 0;
    bool captured_ = false;    // start value read
    bool applied_ = false;     // a value has been set
    bool advanced_ = false;    // time has moved (settings are fixed)
    bool inSequence_ = false;  // belongs to a sequence
};

namespace detail {
// Time `now` has reached `target`, allowing for rounding of summed steps.
inline bool TimeReached(double now, double target) {
    const double scale = target < 0 ? -target : target;
    return now + 1e-9 * (scale > 1.0 ? scale : 1.0) >= target;
}
}  // namespace detail

// Interpolation of the value types a tween can drive.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Shift(float v, float start, float end, double loops) {
        return static_cast<float>(v + (static_cast<double>(end) - start) * loops);
    }
};
template <>
struct TweenValueTraits<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Shift(Vector2 v, Vector2 start, Vector2 end, double loops) {
        using F = TweenValueTraits<float>;
        return {F::Shift(v.x, start.x, end.x, loops), F::Shift(v.y, start.y, end.y, loops)};
    }
};
template <>
struct TweenValueTraits<Vector3> {
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return Vector3::LerpUnclamped(a, b, t);
    }
    static Vector3 Shift(const Vector3& v, const Vector3& start, const Vector3& end, double loops) {
        using F = TweenValueTraits<float>;
        return {F::Shift(v.x, start.x, end.x, loops), F::Shift(v.y, start.y, end.y, loops),
                F::Shift(v.z, start.z, end.z, loops)};
    }
};
template <>
struct TweenValueTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Shift(const Color& v, const Color& start, const Color& end, double loops) {
        using F = TweenValueTraits<float>;
        return {F::Shift(v.r, start.r, end.r, loops), F::Shift(v.g, start.g, end.g, loops),
                F::Shift(v.b, start.b, end.b, loops), F::Shift(v.a, start.a, end.a, loops)};
    }
};
template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    // The rotation from start to end applied `loops` more times.
    static Quaternion Shift(const Quaternion& v, const Quaternion& start, const Quaternion& end,
                            double loops);
};

// A tween of one value through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Use TweenTo, which registers the tween; this only builds it.
    ValueTween(Getter getter, Setter setter, const T& end, float duration);

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }
    // The value last set.
    const T& value() const { return value_; }

  protected:
    void CaptureStart() override;
    void ApplyAt(std::int64_t loop, double position) override;
    void ReleaseResources() override;

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    T value_{};
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Quaternion>;
extern template class ValueTween<Color>;

// Makes and starts a tween from the getter's value to `end` over `duration`
// seconds. Without a running world it logs an error and returns a tween that
// has already been killed.
template <class T>
std::shared_ptr<ValueTween<T>> TweenTo(typename ValueTween<T>::Getter getter,
                                       typename ValueTween<T>::Setter setter, T end, float duration,
                                       TweenTarget target = {});

}  // namespace engine
