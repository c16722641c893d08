#pragma once
// AnimationState: numbered tracks of timed animation entries, with exact
// times, keyed events and completions (the drawing side of mixing is a
// stand-in).
//
// - SetAnimation(t, name, loop) replaces the track's entry (and its queue);
//   AddAnimation(t, name, loop, delay) queues one; SetEmptyAnimation(t, mix)
//   sets the empty entry (named ""), which clears the track once its mix has
//   passed (at the next update for mix 0) and holds the replaced entry's pose
//   meanwhile (TrackEntry::mixingFrom); ClearTrack / ClearTracks.
//   An unknown name logs "Animation not found: <name>", returns none and
//   leaves the track unchanged.
// - Queueing: on an empty track a queued entry starts after its delay; with
//   delay <= 0 it starts at the current entry's end (its duration, or the
//   end of the current loop) + delay - mix; with delay > 0 after that much
//   track time of the current entry.
// - A finished non-looping entry stays current, pose held, until replaced or
//   cleared. A replaced entry sends nothing more.
// - Notifications are raised inside Update, in time order: events in
//   (last, now] (time 0 included on an entry's first update); completion when
//   a non-looping entry first reaches its duration, or a looping one crosses
//   each multiple of it; per crossed loop that cycle's remaining events, then
//   the completion, then the next cycle's events. Seeking (TrackEntry::
//   SetTrackTime) fires nothing for the skipped span.
// - Mix durations: the pair's (SetMix) or the default mix.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

class TrackEntry {
  public:
    const AnimationData* animation() const { return animation_; }
    const std::string& animationName() const;
    double duration() const { return animation_ ? animation_->duration : 0.0; }
    int trackIndex() const { return trackIndex_; }
    double trackTime() const { return trackTime_; }
    // Seeks; nothing fires for the skipped span.
    void SetTrackTime(double t);
    double trackEnd() const { return trackEnd_; }
    void SetTrackEnd(double t) { trackEnd_ = t; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }
    float mixDuration() const { return mixDuration_; }
    void SetMixDuration(float m) { mixDuration_ = m; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    double delay() const { return delay_; }
    bool isEmpty() const { return empty_; }
    // An empty entry set with a mix: the entry it replaced, whose pose is
    // held while the mix runs (frame images keep showing its last frame
    // instead of vanishing at once). None otherwise.
    const std::shared_ptr<const TrackEntry>& mixingFrom() const { return mixingFrom_; }

  private:
    friend class AnimationState;
    const AnimationData* animation_ = nullptr;
    int trackIndex_ = 0;
    double trackTime_ = 0;
    double trackEnd_ = 1e30;
    float timeScale_ = 1;
    float mixDuration_ = 0;
    bool loop_ = false;
    double delay_ = 0;
    bool empty_ = false;
    std::shared_ptr<const TrackEntry> mixingFrom_;
    bool first_ = true;
    bool completed_ = false;
    double waited_ = 0;  // time a queued entry has waited on an empty track
    double startAt_ = 0;  // the current entry's track time at which this queued one starts
    bool startResolved_ = false;
};

class AnimationState {
  public:
    using EntryPtr = std::shared_ptr<TrackEntry>;
    using CompleteFn = std::function<void(TrackEntry&)>;
    using EventFn = std::function<void(TrackEntry&, const SkeletonEvent&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const SkeletonData& data() const { return *data_; }
    EntryPtr SetAnimation(int track, std::string_view name, bool loop);
    EntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    EntryPtr SetEmptyAnimation(int track, float mix);
    void ClearTrack(int track);
    void ClearTracks();
    // The track's current entry, none when it is empty or out of range.
    EntryPtr GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    float defaultMix = 0;
    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(std::string_view from, std::string_view to) const;

    // Advances every track by `seconds` (already scaled by the owner).
    void Update(double seconds);

    int AddCompleteListener(CompleteFn fn);
    void RemoveCompleteListener(int id);
    int AddEventListener(EventFn fn);
    void RemoveEventListener(int id);
    std::size_t CompleteListenerCount() const { return complete_.size(); }
    std::size_t EventListenerCount() const { return events_.size(); }

  private:
    struct Track {
        EntryPtr current;
        std::vector<EntryPtr> queue;
    };
    Track& TrackAt(int index);
    EntryPtr MakeEntry(int track, const AnimationData* anim, bool loop, const TrackEntry* from);
    void Advance(const EntryPtr& entry, double step);
    void StartQueued(int track, double overshoot);
    void ResolveHead(int track);
    bool IsCurrent(const TrackEntry& entry) const;
    double StartPoint(const TrackEntry& current, const TrackEntry& next) const;
    void FireEvents(TrackEntry& entry, double lo, double hi, bool includeLo);
    void FireComplete(TrackEntry& entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes_;
    std::vector<std::pair<int, CompleteFn>> complete_;
    std::vector<std::pair<int, EventFn>> events_;
    int nextListener_ = 1;
};

}  // namespace engine
