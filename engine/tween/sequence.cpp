/*
 * Keeps child tweens and callbacks in one list sorted by start time and moves a single timeline
 * position over it. Adding goes through CanAdd or CanTake and then Place, and closes at the first
 * advance. While playing, ApplyAt turns a loop number and position into timeline seconds, finishes
 * any loops crossed on the way, and Seek picks a forward or backward pass that moves each affected
 * child through Drive. lastT_ and loop_ remember what was applied last, and -1 in lastT_ means
 * that nothing of the loop has been passed yet.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/guarded.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::Create() {
    auto s = std::make_shared<Sequence>();
    TweenManager::Start(s);
    return s;
}

Sequence::Sequence() : Tween(0.0, Ease::Linear) {}

Sequence::~Sequence() = default;

// --- building ---

bool Sequence::CanAdd(const char* what) const {
    // Closing the list at the first advance matters because the seek passes hold references into
    // elements_ while user callbacks run.
    if (!IsActive() || advanced_) {
        Log::Error(std::string("Sequence: cannot add ") + what + " once the sequence has started");
        return false;
    }
    return true;
}

// Searches nested sequences at every depth, so a cycle through several levels is found as well as
// a direct one.
bool Sequence::Contains(const Tween* tween) const {
    for (const Element& e : elements_) {
        if (e.tween.get() == tween) return true;
        if (auto* s = dynamic_cast<const Sequence*>(e.tween.get()); s != nullptr && s->Contains(tween))
            return true;
    }
    return false;
}

bool Sequence::CanTake(const std::shared_ptr<Tween>& tween) const {
    if (!CanAdd("a tween")) return false;
    if (tween == nullptr) {
        Log::Error("Sequence: cannot add an empty tween");
        return false;
    }
    const auto* other = dynamic_cast<const Sequence*>(tween.get());
    // A cycle would make the sequences own each other through shared_ptr and send the recursive
    // walks round for ever.
    if (tween.get() == this || (other != nullptr && other->Contains(this))) {
        Log::Error("Sequence: cannot add a sequence to itself");
        return false;
    }
    if (tween->inSequence_) {
        Log::Error("Sequence: the tween is already in a sequence");
        return false;
    }
    if (!tween->IsActive()) {
        Log::Error("Sequence: the tween has already ended");
        return false;
    }
    if (tween->advanced_) {
        Log::Error("Sequence: the tween has already started");
        return false;
    }
    return true;
}

void Sequence::Place(double at, std::shared_ptr<Tween> tween, std::function<void()> callback) {
    Element e;
    e.at = at;
    e.order = nextOrder_++;
    e.callback = std::move(callback);
    if (tween) {
        // This has to come before fullDuration() is read below, so that the length counts the
        // single loop.
        if (tween->loops_ == -1) {
            Log::Warning("A tween inside a sequence cannot loop for ever; it plays once");
            tween->loops_ = 1;
        }
        tween->inSequence_ = true;
        tween->captured_ = false;  // read when the sequence reaches it
        lastPlaced_ = at;
        // The end only grows: joining a 0.1 s tween to a 0.3 s one leaves the length at 0.3.
        length_ = std::max(length_, at + tween->fullDuration());
        e.tween = std::move(tween);
    } else {
        length_ = std::max(length_, at);
    }
    duration_ = length_;
    // upper_bound lands after elements with an equal time, which keeps them in the order they were
    // added.
    auto pos = std::upper_bound(elements_.begin(), elements_.end(), at,
                                [](double v, const Element& x) { return v < x.at; });
    elements_.insert(pos, std::move(e));
}

namespace {
bool ValidTime(double at, const char* what) {
    // NaN fails the first comparison and infinity the second, so both are refused along with
    // negative times.
    if (at >= 0.0 && std::isfinite(at)) return true;
    Log::Error(std::string("Sequence: ") + what + " must be zero or more, got " +
               json::DoubleToShortestText(at));
    return false;
}
}  // namespace

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (CanTake(tween)) Place(length_, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    // lastPlaced_ begins at 0 and is moved by tweens only, so a Join after an interval or a
    // callback still lines up with the last tween, and a Join on an empty sequence starts at 0.
    if (CanTake(tween)) Place(lastPlaced_, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, std::shared_ptr<Tween> tween) {
    const double at = Clock::FromFloat(atSeconds);
    if (CanTake(tween) && ValidTime(at, "insert time")) Place(at, std::move(tween), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    const double s = Clock::FromFloat(seconds);
    if (CanAdd("an interval") && ValidTime(s, "interval")) {
        // No element is stored; the next Append simply starts later.
        length_ += s;
        duration_ = length_;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (CanAdd("a callback") && fn) Place(length_, nullptr, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    const double at = Clock::FromFloat(atSeconds);
    if (CanAdd("a callback") && fn && ValidTime(at, "callback time")) Place(at, nullptr, std::move(fn));
    return *this;
}

// --- playing ---

void Sequence::ApplyAt(std::int64_t loop, double position) {
    const double T = Eased(position) * duration_;
    if (loop < loop_) {
        // A parent playing backwards brought an earlier loop back: rebuild
        // the state of that loop from its start.
        Rewind();
        loop_ = loop;
        // Starting from before 0 makes the forward pass visit everything up to T, and silent_
        // keeps timeline callbacks from running a second time.
        lastT_ = -1.0;
        silent_ = true;
        SeekForward(-1.0, T);
        silent_ = false;
        lastT_ = T;
        return;
    }
    const bool yoyo = loopType() == LoopType::Yoyo;
    // One frame may cross several loops, so each is played to its end in turn. A callback can end
    // the sequence midway, hence the IsActive() test.
    while (loop_ < loop && IsActive()) {
        const bool forward = !(yoyo && loop_ % 2 == 1);
        Seek(forward ? duration_ : 0.0);  // finish the loop in its direction
        ++loop_;
        if (!yoyo) {
            Rewind();
            lastT_ = -1.0;
        } else if (loop_ % 2 == 0) {
            lastT_ = -1.0;  // forwards again from 0: callbacks at 0 run again
        }
    }
    if (IsActive()) Seek(T);
}

void Sequence::Seek(double T) {
    // A position of -1 is below any T from 0 up, so a fresh loop starts with a forward pass.
    if (T >= lastT_)
        SeekForward(lastT_, T);
    else
        SeekBackward(lastT_, T);
    lastT_ = T;
}

bool Sequence::Drive(Element& e, double local, bool end) {
    Tween& c = *e.tween;
    // The timeline position carries rounding from the sums and the ease: a
    // child barely past its start is at its start.
    if (local < 1e-9) local = 0.0;
    if (c.state_ == TweenState::Killed || c.target_.gone()) {
        e.skip = true;
        c.Finish(TweenState::Killed);
        return false;
    }
    const bool ok = RunGuarded("Tween.Update", [&] {
        // The end is reached by its own call rather than by a time, so rounding in local cannot
        // leave the child just short of it.
        if (end)
            c.GotoEnd(c.effectiveLoops() - 1);
        else
            c.Goto(local);
    });
    // A child whose update fails is killed and skipped from then on, while the caller goes on to
    // the other elements.
    if (!ok) {
        e.skip = true;
        c.Finish(TweenState::Killed);
        return false;
    }
    if (end) c.Finish(TweenState::Completed);  // only the first time
    return true;
}

void Sequence::SeekForward(double from, double to) {
    // Callbacks may add nothing (the sequence has started), so indexes hold.
    for (std::size_t i = 0; i < elements_.size() && IsActive(); ++i) {
        Element& e = elements_[i];
        if (!detail::TimeReached(to, e.at)) break;  // timeline order: the rest lie later
        if (e.callback) {
            // Runs when the time lies after from and no later than to. A callback at 0.25 runs on
            // the move from 0.2 to 0.3 and not on the next one; a negative from lets a callback at
            // 0 run.
            if (!silent_ && (from < 0.0 || !detail::TimeReached(from, e.at)))
                RunGuarded("Sequence.Callback", e.callback);
            continue;
        }
        if (e.skip) continue;
        const double full = e.tween->fullDuration();
        const double end = e.at + full;
        if (from >= 0.0 && detail::TimeReached(from, end)) continue;  // passed in an earlier frame
        const bool atEnd = detail::TimeReached(to, end);
        Drive(e, atEnd ? full : std::max(0.0, to - e.at), atEnd);
    }
}

void Sequence::SeekBackward(double from, double to) {
    // Later elements are undone first, so where two tweens share a value the earlier one has the
    // last word. Going from 0.3 to 0.2, a child on [0.2, 0.3] returns to its start and one on [0,
    // 0.2] is left alone.
    for (std::size_t i = elements_.size(); i-- > 0 && IsActive();) {
        Element& e = elements_[i];
        if (e.callback || e.skip || !e.tween->applied_) continue;
        if (e.at >= from) continue;  // was at its start already
        const double end = e.at + e.tween->fullDuration();
        if (to >= end) continue;  // still past its end
        Drive(e, std::max(0.0, to - e.at), false);
    }
}

void Sequence::Rewind() {
    for (std::size_t i = elements_.size(); i-- > 0 && IsActive();) {
        Element& e = elements_[i];
        if (e.callback || e.skip || !e.tween->applied_) continue;
        // Rewound() also resets a nested sequence's own position and loop, so its callbacks can
        // run again in the next loop.
        if (Drive(e, 0.0, false)) e.tween->Rewound();
    }
}

void Sequence::Rewound() {
    lastT_ = -1.0;
    loop_ = 0;
}

// --- ending ---

void Sequence::Ended(bool completed) {
    // Children that Drive has already finished are no longer active, so they do not end twice.
    for (Element& e : elements_)
        if (e.tween && e.tween->IsActive())
            e.tween->Finish(completed ? TweenState::Completed : TweenState::Killed);
}

bool Sequence::Holds(const TweenTarget& target) const {
    // A sequence answers for its children's targets too, at any depth.
    if (Tween::Holds(target)) return true;
    for (const Element& e : elements_)
        if (e.tween && e.tween->Holds(target)) return true;
    return false;
}

void Sequence::ReleaseResources() {
    // The list is emptied before any child is abandoned, so nothing reached from Abandon() can
    // walk elements_ halfway through the release.
    auto elements = std::move(elements_);
    elements_.clear();
    for (Element& e : elements)
        if (e.tween) e.tween->Abandon();
}

}  // namespace engine
