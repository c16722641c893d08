/*
 * Turns elapsed time into values and ends each tween once. Step adds a frame's time and calls
 * Goto, or GotoEnd at the end. These read the start value if it is still unread, settle the loop
 * and the progress in it, and go through Apply, which mirrors yoyo loops, to ApplyAt, which eases,
 * interpolates and calls the setter. Finish then runs the callbacks and sets the state that
 * TweenAwaiter waits on; Abandon ends a tween silently.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/core/guarded.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// --- awaiting ---

bool TweenAwaiter::await_ready() const noexcept {
    // A null tween counts as ready, so awaiting it does not suspend and await_resume gives false.
    return tween_ == nullptr || tween_->done();
}

void TweenAwaiter::Register(std::coroutine_handle<> h, std::uint64_t routine) {
    WaitRequest r;
    r.kind = WaitKind::Condition;
    auto t = tween_;
    r.condition = [t] { return t->done(); };
    r.handle = h;
    r.routine = routine;
    detail::RegisterWait(std::move(r));
}

bool TweenAwaiter::await_resume() const noexcept {
    return tween_ != nullptr && tween_->IsComplete();
}

// --- Tween ---

namespace {
std::string Text(double v) {
    return json::DoubleToShortestText(v);
}
}  // namespace

Tween::Tween(double duration, Ease defaultEase) : duration_(duration), ease_(defaultEase) {
    // NaN fails every ordered comparison, so the negated test refuses it too; isfinite refuses
    // infinity.
    if (!(duration >= 0.0) || !std::isfinite(duration)) {
        Log::Error("Tween duration must be zero or more, got " + Text(duration));
        duration_ = 0.0;
    }
}

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
    if (advanced_) {
        Log::Warning("Tween delay ignored: the tween has started");
        return *this;
    }
    const double d = Clock::FromFloat(seconds);
    if (!(d >= 0.0) || !std::isfinite(d)) {
        Log::Error("Tween delay must be zero or more, got " + Text(d));
        return *this;
    }
    delay_ = d;
    // The start value is read again when the delay ends (or, in a sequence,
    // when the sequence reaches the tween).
    if (delay_ > 0.0) captured_ = false;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve when there is one, so it has to go for the new ease to count.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < -1) {
        Log::Error("Tween loops must be -1 (for ever) or at least 1, got " + json::IntToText(loops));
        return *this;
    }
    if (loops == -1 && inSequence_) {
        Log::Warning("A tween inside a sequence cannot loop for ever; it plays once");
        loops = 1;
    }
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    target_ = std::move(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (fn) onComplete_.push_back(std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (fn) onKill_.push_back(std::move(fn));
    return *this;
}

// This also makes an endless loop of zero length a single loop, so the division in Complete never
// meets a zero duration.
std::int64_t Tween::effectiveLoops() const {
    // A tween of no length is at its end at once; looping it is meaningless.
    return duration_ <= 0.0 ? 1 : loops_;
}

double Tween::fullDuration() const {
    const std::int64_t loops = effectiveLoops();
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(loops) * duration_;
}

double Tween::Eased(double position) const {
    if (curve_) return curve_->Evaluate(static_cast<float>(position));
    return EaseValue(ease_, position);
}

void Tween::Apply(std::int64_t loop, double u) {
    // Loop 1 at u = 0.25 gives position 0.75, and its end gives 0, so a yoyo of two loops finishes
    // on the start value.
    const bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    ApplyAt(loop, backward ? 1.0 - u : u);
    applied_ = true;
}

void Tween::Goto(double t) {
    advanced_ = true;
    if (t < delay_) {
        // Only a sequence moving backwards brings a tween back into its
        // delay: show its start.
        if (applied_) Apply(0, 0.0);
        return;
    }
    if (!captured_) {
        CaptureStart();
        captured_ = true;
    }
    if (duration_ <= 0.0) {
        Apply(0, 1.0);
        return;
    }
    // With a delay of 0.5 s and loops of 2 s, t = 5.5 gives q = 2.5: loop 2 at u = 0.5.
    const double q = (t - delay_) / duration_;
    auto loop = static_cast<std::int64_t>(std::floor(q));
    double u = q - static_cast<double>(loop);
    // A time on a loop boundary shows the end of the loop that just ended
    // (a restarting tween's end value is seen for a frame).
    if (loop > 0 && u < 1e-9) {
        --loop;
        u = 1.0;
    }
    const std::int64_t loops = effectiveLoops();
    if (loops > 0 && loop >= loops) {
        loop = loops - 1;
        u = 1.0;
    }
    Apply(loop, u);
}

// Uses a progress of exactly 1, with no division that could round. One long step can pass both the
// delay and the end, so the start value may still be unread here.
void Tween::GotoEnd(std::int64_t loop) {
    advanced_ = true;
    if (!captured_) {
        CaptureStart();
        captured_ = true;
    }
    Apply(loop, 1.0);
}

void Tween::Step(double dt) {
    if (!IsActive()) return;
    advanced_ = true;
    elapsed_ += dt;
    const double full = fullDuration();
    // isfinite has to come first: for an infinite target the tolerance in TimeReached is infinite
    // as well, and an endless tween would count as finished.
    const bool end = std::isfinite(full) && detail::TimeReached(elapsed_, full);
    if (end) elapsed_ = full;
    const bool ok = RunGuarded("Tween.Update", [&] {
        if (end)
            GotoEnd(effectiveLoops() - 1);
        else
            Goto(elapsed_);
    });
    if (!ok) {
        Finish(TweenState::Killed);
        return;
    }
    if (end) Finish(TweenState::Completed);  // nothing when a callback ended it
}

void Tween::Complete() {
    if (!IsActive()) return;
    if (inSequence_) {
        Log::Warning("Complete() on a tween inside a sequence does nothing; complete the sequence");
        return;
    }
    std::int64_t last = effectiveLoops() - 1;
    if (last < 0) {
        // Looping for ever: the end of the current loop.
        const double local = std::max(0.0, elapsed_ - delay_);
        // At 5 s into loops of 2 s the current loop is floor(2.5) = 2, which ends at 6 s. During
        // the delay, max gives 0 and so loop 0.
        last = static_cast<std::int64_t>(std::floor(local / duration_));
    }
    elapsed_ = delay_ + static_cast<double>(last + 1) * duration_;
    const bool ok = RunGuarded("Tween.Update", [&] { GotoEnd(last); });
    Finish(ok ? TweenState::Completed : TweenState::Killed);
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    Finish(TweenState::Killed);
}

void Tween::Finish(TweenState how) {
    if (state_ != TweenState::Running) return;
    auto keep = weak_from_this().lock();  // a callback may drop the last owner
    // The state changes before the callbacks run, so Kill or Complete called from one of them does
    // nothing.
    state_ = how;
    const bool completed = how == TweenState::Completed;
    Ended(completed);
    // Moved out first so that a callback adding another to this tween cannot upset the loops
    // below; one added then is not run by them.
    auto onComplete = std::move(onComplete_);
    auto onKill = std::move(onKill_);
    onComplete_.clear();
    onKill_.clear();
    if (completed)
        for (auto& fn : onComplete) RunGuarded("Tween.OnComplete", fn);
    for (auto& fn : onKill) RunGuarded("Tween.OnKill", fn);
    // Children keep their getters and setters while their sequence may
    // still play them again.
    if (!inSequence_) ReleaseAll();
}

void Tween::Abandon() {
    if (state_ == TweenState::Running) state_ = TweenState::Killed;
    ReleaseAll();
}

void Tween::ReleaseAll() {
    onComplete_.clear();
    onKill_.clear();
    ReleaseResources();
}

// --- value tweens ---

Quaternion TweenValueTraits<Quaternion>::Shift(const Quaternion& v, const Quaternion& start,
                                               const Quaternion& end, double loops) {
    // delta is the turn that takes start to end, so delta * start = end. Its w is the cosine of
    // half the angle: for 90 degrees about z, half is 45 degrees, and three loops give 2 x 45 x 3
    // = 270 degrees.
    const Quaternion delta = (end * Quaternion::Inverse(start)).normalized();
    // Rounding can leave w just above 1, where acos gives NaN.
    const double w = std::clamp(static_cast<double>(delta.w), -1.0, 1.0);
    const double half = std::acos(w);
    const double s = std::sin(half);
    // With no turn there is no axis to divide out, so v stays as it is.
    if (std::abs(s) < 1e-7) return v;
    const Vector3 axis(static_cast<float>(delta.x / s), static_cast<float>(delta.y / s),
                       static_cast<float>(delta.z / s));
    // Taking off whole turns while still in double keeps the angle small, so the float holds it
    // finely even after many loops.
    const double degrees = std::fmod(2.0 * half * loops * 180.0 / std::numbers::pi, 360.0);
    return Quaternion::AngleAxis(static_cast<float>(degrees), axis) * v;
}

template <class T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, const T& end, float duration)
    : Tween(Clock::FromFloat(duration), kDefaultEase),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end) {
    if (!getter_ || !setter_) Log::Error("Tween needs a getter and a setter");
}

template <class T>
void ValueTween<T>::CaptureStart() {
    if (getter_) start_ = getter_();
    value_ = start_;
}

template <class T>
void ValueTween<T>::ApplyAt(std::int64_t loop, double position) {
    using Traits = TweenValueTraits<T>;
    T a = start_;
    T b = end_;
    // Worked out from the captured ends rather than from the previous loop, so rounding does not
    // add up and Goto can jump straight to a loop. From 0 to 10, loop 2 runs from 20 to 30.
    if (loopType() == LoopType::Incremental && loop > 0) {
        a = Traits::Shift(start_, start_, end_, static_cast<double>(loop));
        b = Traits::Shift(end_, start_, end_, static_cast<double>(loop));
    }
    const double e = Eased(position);
    // The ends are exact; overshooting eases pass below 0 and above 1.
    if (e == 0.0)
        value_ = a;
    else if (e == 1.0)
        value_ = b;
    else
        value_ = Traits::Lerp(a, b, static_cast<float>(e));
    if (setter_) setter_(value_);
}

template <class T>
void ValueTween<T>::ReleaseResources() {
    // Frees what the two functions captured; a setter holding the tween's own shared_ptr would
    // otherwise keep it alive for good.
    getter_ = nullptr;
    setter_ = nullptr;
}

// The template bodies are in this file, so another value type fails to link until it is added here
// and to the TweenTo list below.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Quaternion>;
template class ValueTween<Color>;

template <class T>
std::shared_ptr<ValueTween<T>> TweenTo(typename ValueTween<T>::Getter getter,
                                       typename ValueTween<T>::Setter setter, T end, float duration,
                                       TweenTarget target) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    t->SetTarget(std::move(target));
    TweenManager::Start(t);
    return t;
}

#define ENGINE_TWEEN_TO(T)                                                                              \
    template std::shared_ptr<ValueTween<T>> TweenTo<T>(ValueTween<T>::Getter, ValueTween<T>::Setter, T, \
                                                       float, TweenTarget)
ENGINE_TWEEN_TO(float);
ENGINE_TWEEN_TO(Vector2);
ENGINE_TWEEN_TO(Vector3);
ENGINE_TWEEN_TO(Quaternion);
ENGINE_TWEEN_TO(Color);
#undef ENGINE_TWEEN_TO

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::LoopType, "engine.LoopType") {
    t.Value("Restart", engine::LoopType::Restart);
    t.Value("Yoyo", engine::LoopType::Yoyo);
    t.Value("Incremental", engine::LoopType::Incremental);
}
