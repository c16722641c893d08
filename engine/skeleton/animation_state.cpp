/*
 * Plays animations on numbered tracks, each holding a current entry and a queue of followers.
 * Update moves the current entry through Advance, which fires timeline events and completions, and
 * then starts queued entries whose start time has been reached. ResolveHead fixes that start time
 * for the head of the queue, and StartQueued makes the head current and passes on the time left
 * over. Listeners may replace entries or clear tracks in the middle of an update, so entries are
 * held by shared pointer, tracks are looked up again by index, and IsCurrent tells whether to go
 * on.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

const std::string& TrackEntry::animationName() const {
    static const std::string none;
    return animation_ ? animation_->name : none;
}

// Events in the span jumped over do not fire. The next Advance starts from t and leaves out events
// exactly at t, unless the entry has not been advanced yet.
void TrackEntry::SetTrackTime(double t) {
    trackTime_ = t;
    // Seeking back before the end lets a non-looping entry complete again.
    if (t < duration()) completed_ = false;
}

// Growing tracks_ can move the tracks and invalidate Track references. The index must not be
// negative; callers check it first.
AnimationState::Track& AnimationState::TrackAt(int index) {
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(index) + 1);
    return tracks_[static_cast<std::size_t>(index)];
}

bool AnimationState::IsCurrent(const TrackEntry& entry) const {
    const auto i = static_cast<std::size_t>(entry.trackIndex_);
    return i < tracks_.size() && tracks_[i].current.get() == &entry;
}

AnimationState::EntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    mixes_[{std::string(from), std::string(to)}] = duration;
}

// The pair is directed: a mix set from A to B is not used from B to A.
float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    auto it = mixes_.find(std::pair<std::string, std::string>(std::string(from), std::string(to)));
    return it == mixes_.end() ? defaultMix : it->second;
}

AnimationState::EntryPtr AnimationState::MakeEntry(int track, const AnimationData* anim, bool loop,
                                                   const TrackEntry* from) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = anim;
    e->trackIndex_ = track;
    e->loop_ = loop;
    e->mixDuration_ = from ? GetMix(from->animationName(), anim ? anim->name : "") : 0.0f;
    return e;
}

AnimationState::EntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    const AnimationData* anim = data_->FindAnimation(name);
    if (anim == nullptr) {
        Log::Error("Animation not found: " + std::string(name));
        return nullptr;
    }
    Track& t = TrackAt(track);
    EntryPtr e = MakeEntry(track, anim, loop, t.current.get());
    t.queue.clear();
    t.current = e;
    return e;
}

AnimationState::EntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    const AnimationData* anim = data_->FindAnimation(name);
    if (anim == nullptr) {
        Log::Error("Animation not found: " + std::string(name));
        return nullptr;
    }
    Track& t = TrackAt(track);
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    EntryPtr e = MakeEntry(track, anim, loop, last);
    e->delay_ = delay;
    t.queue.push_back(e);
    // Only the head gets a start time, since that depends on the entry playing before it. With
    // nothing playing, ResolveHead does nothing and Update counts waited_ instead.
    if (t.queue.size() == 1) ResolveHead(track);
    return e;
}

// With a mix of 0 nothing is held, and the next Update takes the entry off the track.
AnimationState::EntryPtr AnimationState::SetEmptyAnimation(int track, float mix) {
    if (track < 0) return nullptr;
    Track& t = TrackAt(track);
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex_ = track;
    e->empty_ = true;
    e->mixDuration_ = mix;
    // Mixed out, not cut: what was shown stays until the mix has passed. An
    // empty entry set over another empty one keeps what that one held.
    if (mix > 0 && t.current) e->mixingFrom_ = t.current->empty_ ? t.current->mixingFrom_ : t.current;
    t.queue.clear();
    t.current = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    tracks_[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() { tracks_.clear(); }

// A positive delay counts from the current track time: 0.5 added at 1.2 gives 1.7. Otherwise the
// start counts back from the end of the entry or of the running loop: a 2 s loop at 5.0 ends at (2
// + 1) * 2 = 6, so delay 0 and a mix of 0.2 give 5.8.
void AnimationState::ResolveHead(int track) {
    Track& t = tracks_[static_cast<std::size_t>(track)];
    if (t.queue.empty() || !t.current) return;
    TrackEntry& next = *t.queue.front();
    const TrackEntry& cur = *t.current;
    if (next.delay_ > 0) {
        next.startAt_ = cur.trackTime_ + next.delay_;
    } else {
        const double dur = cur.duration();
        double end = dur;
        if (cur.loop_ && dur > 0) end = (std::floor(cur.trackTime_ / dur) + 1.0) * dur;
        next.startAt_ = end + next.delay_ - next.mixDuration_;
    }
    next.startResolved_ = true;
}

void AnimationState::StartQueued(int track, double overshoot) {
    Track& t = tracks_[static_cast<std::size_t>(track)];
    EntryPtr next = t.queue.front();
    t.queue.erase(t.queue.begin());
    t.current = next;
    // Resolved before the overshoot moves next forward, so that the overshoot is not added to the
    // follower's delay. Advance comes last because its listeners may change tracks_ and leave t
    // dangling.
    ResolveHead(track);
    // A fresh entry is advanced even with no overshoot, so that events at its very start fire now.
    if (overshoot > 0 || next->first_) Advance(next, overshoot * next->timeScale_);
}

void AnimationState::Update(double seconds) {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        EntryPtr cur = tracks_[static_cast<std::size_t>(i)].current;
        if (!cur) {
            auto& queue = tracks_[static_cast<std::size_t>(i)].queue;
            if (queue.empty()) continue;
            EntryPtr head = queue.front();
            head->waited_ += seconds;
            // A negative delay acts as 0 here. With a delay of 0.25 and steps of 0.1, the third
            // step starts the entry with an overshoot of 0.05.
            if (head->waited_ >= head->delay_) StartQueued(i, head->waited_ - std::max(0.0, head->delay_));
            continue;
        }
        if (cur->empty_) {
            cur->trackTime_ += seconds;
            // Mixes are stored as float; a step that lands on one counts as past it.
            if (cur->trackTime_ + 1e-6 >= cur->mixDuration_) {
                Track& t = tracks_[static_cast<std::size_t>(i)];
                t.current = nullptr;
                if (!t.queue.empty()) StartQueued(i, 0.0);
            }
            continue;
        }
        Advance(cur, seconds * cur->timeScale_);
        // Queued entries start once the current one reaches their start.
        for (;;) {
            if (i >= static_cast<int>(tracks_.size())) break;
            Track& t = tracks_[static_cast<std::size_t>(i)];
            if (!t.current || t.queue.empty()) break;
            if (!t.queue.front()->startResolved_) ResolveHead(i);
            const double startAt = t.queue.front()->startAt_;
            if (t.current->trackTime_ < startAt) break;
            StartQueued(i, t.current->trackTime_ - startAt);
        }
    }
}

void AnimationState::Advance(const EntryPtr& entryPtr, double step) {
    TrackEntry& e = *entryPtr;
    const bool first = e.first_;
    e.first_ = false;
    if (step < 0) step = 0;
    const double prev = e.trackTime_;
    const double now = prev + step;
    e.trackTime_ = now;
    if (step == 0 && !first) return;
    const double dur = e.duration();
    // A loop of zero length is played as a single pass, which avoids dividing by zero below.
    if (!e.loop_ || dur <= 0) {
        FireEvents(e, prev, std::min(now, dur), first);
        if (!IsCurrent(e)) return;
        if (!e.completed_ && now >= dur) {
            e.completed_ = true;
            FireComplete(e);
        }
        return;
    }
    const auto c0 = static_cast<long long>(std::floor(prev / dur));
    const auto c1 = static_cast<long long>(std::floor(now / dur));
    // One pass for each loop touched. With dur 1.0, going from 0.8 to 2.3 covers 0.8 to 1.0, then
    // 0 to 1.0, then 0 to 0.3, with two completions. Later passes include their lower bound, or
    // events at time 0 would be lost on wrapping.
    for (long long c = c0; c <= c1; ++c) {
        const double base = static_cast<double>(c) * dur;
        const double lo = c == c0 ? prev - base : 0.0;
        const bool incl = c == c0 ? first : true;
        const double hi = std::min(now - base, dur);
        FireEvents(e, lo, hi, incl);
        if (!IsCurrent(e)) return;
        if (now >= base + dur) {
            FireComplete(e);
            if (!IsCurrent(e)) return;
        }
    }
}

// The upper bound is included and the lower one normally not, so an event on the border of two
// steps fires once. Events go out timeline by timeline, not sorted by time across timelines.
void AnimationState::FireEvents(TrackEntry& entry, double lo, double hi, bool includeLo) {
    if (entry.animation_ == nullptr || events_.empty()) return;
    for (const EventTimeline& timeline : entry.animation_->timelines) {
        for (const SkeletonEvent& ev : timeline.events) {
            const bool after = includeLo ? ev.time >= lo : ev.time > lo;
            if (!after || ev.time > hi) continue;
            const auto listeners = events_;
            for (const auto& [id, fn] : listeners) {
                fn(entry, ev);
                if (!IsCurrent(entry)) return;
            }
        }
    }
}

void AnimationState::FireComplete(TrackEntry& entry) {
    // Iterating over a copy lets a listener add or remove listeners; one removed during the loop
    // is still called this time.
    const auto listeners = complete_;
    for (const auto& [id, fn] : listeners) fn(entry);
}

int AnimationState::AddCompleteListener(CompleteFn fn) {
    const int id = nextListener_++;
    complete_.emplace_back(id, std::move(fn));
    return id;
}
void AnimationState::RemoveCompleteListener(int id) {
    std::erase_if(complete_, [id](const auto& p) { return p.first == id; });
}
int AnimationState::AddEventListener(EventFn fn) {
    const int id = nextListener_++;
    events_.emplace_back(id, std::move(fn));
    return id;
}
void AnimationState::RemoveEventListener(int id) {
    std::erase_if(events_, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
