/*
 * Forwards playback, skin and seek calls to the state and skeleton that the subclass returns at
 * that moment, and turns the state's notifications into callbacks. Setting an animation stores a
 * TrackParam and hooks the state once; a completion then enters OnStateComplete, which filters by
 * animation name before it runs the callback and the listeners. Animation events take a separate
 * hook through OnStateEvent, which copies them into a SkeletonEventData. AnimationChangedBefore
 * takes both hooks off the old state and AnimationChangedAfter lets the subclass arrange the new
 * ones, so they belong around a change of state.
 */
#include "framework/skeleton/base_sk_ctl.h"

#include <algorithm>

namespace VyrGame {

BaseSkCtl::BaseSkCtl() : alive_(std::make_shared<char>(0)) {}

// The hooked lambdas capture this, so they must leave the state before the controller's memory
// goes. The state may have died first, in which case lock() gives null and there is nothing to
// remove.
BaseSkCtl::~BaseSkCtl() {
    if (auto s = completeState_.lock()) s->RemoveCompleteListener(completeHook_);
    if (auto s = eventState_.lock()) s->RemoveEventListener(eventHook_);
}

void BaseSkCtl::PlayAnimation(const std::string& animName, bool isLoop, CompleteCallback complete) {
    OnPlayAnimation(animName, isLoop, std::move(complete));
}

void BaseSkCtl::Reset(std::shared_ptr<engine::SkeletonData> asset) { OnResetHandle(std::move(asset)); }

void BaseSkCtl::UpdateImmediately() { OnUpdateImmediately(); }

// The callback is stored even when there is no state and the result is null. Leaving it out still
// replaces the track's earlier callback, with an empty one.
std::shared_ptr<engine::TrackEntry> BaseSkCtl::SetAnimation(int trackIndex, const std::string& animName, bool isLoop,
                                                            CompleteCallback complete) {
    std::shared_ptr<engine::TrackEntry> entry;
    if (auto state = CurrentAnimState()) entry = state->SetAnimation(trackIndex, animName, isLoop);
    SetAnimOnComplete(trackIndex, animName, std::move(complete));
    return entry;
}

void BaseSkCtl::SetAnimOnComplete(int trackIndex, const std::string& animName, CompleteCallback complete) {
    completeHandles[trackIndex] = TrackParam{std::move(complete), animName};
    AddCompleteHandle();
}

std::shared_ptr<engine::TrackEntry> BaseSkCtl::AddAnimation(int trackIndex, const std::string& animName, bool isLoop,
                                                            float delay) {
    auto state = CurrentAnimState();
    return state ? state->AddAnimation(trackIndex, animName, isLoop, delay) : nullptr;
}

std::shared_ptr<engine::TrackEntry> BaseSkCtl::GetAnimation(int trackIndex) const {
    auto state = CurrentAnimState();
    return state ? state->GetCurrent(trackIndex) : nullptr;
}

void BaseSkCtl::ClearTrack(int trackIndex) {
    if (auto state = CurrentAnimState()) state->ClearTrack(trackIndex);
}

void BaseSkCtl::ClearTracks() {
    if (auto state = CurrentAnimState()) state->ClearTracks();
}

// Only the entry current at this moment is changed; the state's default mix and its per-pair mixes
// stay as they are.
void BaseSkCtl::ClearTrackMix(int trackIndex) {
    if (auto entry = GetAnimation(trackIndex)) entry->SetMixDuration(0);
}

void BaseSkCtl::SetMix(const std::string& fromName, const std::string& toName, float duration) {
    if (auto state = CurrentAnimState()) state->SetMix(fromName, toName, duration);
}

float BaseSkCtl::DefaultMix() const {
    auto state = CurrentAnimState();
    return state ? state->defaultMix : 0.0f;
}

void BaseSkCtl::SetDefaultMix(float duration) {
    if (auto state = CurrentAnimState()) state->defaultMix = duration;
}

void BaseSkCtl::ChangeSkin(const std::string& skin) {
    engine::Skeleton* skeleton = CurrentSkeleton();
    if (skeleton == nullptr) return;
    // Recorded on the component as well, so that a later reinitialisation comes up with this skin
    // instead of the earlier one.
    SetInitialSkinName(skin);
    skeleton->SetSkin(skin);
    skeleton->SetToSetupPose();
}

// Unlike ChangeSkin, this leaves the initial skin name alone, so the choice belongs to the present
// skeleton only.
void BaseSkCtl::SetSkin(const engine::SkinData* skin) {
    engine::Skeleton* skeleton = CurrentSkeleton();
    if (skeleton == nullptr) return;
    skeleton->SetSkin(skin);
    skeleton->SetToSetupPose();
}

bool BaseSkCtl::HasSkin(const std::string& skinName) const {
    engine::Skeleton* skeleton = CurrentSkeleton();
    return skeleton != nullptr && skeleton->data().FindSkin(skinName) != nullptr;
}

void BaseSkCtl::SetToSetupPose() {
    if (auto* s = CurrentSkeleton()) s->SetToSetupPose();
}
void BaseSkCtl::SetBonesToSetupPose() {
    if (auto* s = CurrentSkeleton()) s->SetBonesToSetupPose();
}
void BaseSkCtl::SetSlotsToSetupPose() {
    if (auto* s = CurrentSkeleton()) s->SetSlotsToSetupPose();
}

void BaseSkCtl::GotoAndPlayTime(float time) {
    auto state = CurrentAnimState();
    if (!state) return;
    // A track without a current entry is skipped. The time is passed on unwrapped, so 1.99 s on a
    // 1 s loop reads back as 1.99 s.
    for (int i = 0; i < state->TrackCount(); ++i)
        if (auto entry = state->GetCurrent(i)) entry->SetTrackTime(time);
}

void BaseSkCtl::GotoAndPlayFrame(int frame) { GotoAndPlayTime(static_cast<float>(frame) / kFramesPerSecond); }

void BaseSkCtl::GotoAndStopTime(float time) {
    if (!CurrentAnimState()) return;
    GotoAndPlayTime(time);
    // The scale stays 0 until SetTimeScale is called; a later GotoAndPlayTime moves the tracks but
    // does not set them running again.
    SetTimeScale(0);
}

void BaseSkCtl::GotoAndStopFrame(int frame) { GotoAndStopTime(static_cast<float>(frame) / kFramesPerSecond); }

void BaseSkCtl::GotoAndPlayPercent(float percent) {
    if (!CurrentAnimState()) return;
    // The length comes from track 0 but the resulting time goes to every track. With a 0.5 s
    // animation there, 1.5 is clamped to 1 and seeks to 0.5 s; with track 0 empty the length is 0
    // and every track goes to its start.
    GotoAndPlayTime(std::clamp(percent, 0.0f, 1.0f) * TotalTime());
}

void BaseSkCtl::GotoAndStopPercent(float percent) {
    if (!CurrentAnimState()) return;
    GotoAndPlayPercent(percent);
    SetTimeScale(0);
}

void BaseSkCtl::AddCompleteListener(PlayCompleteHandle handle) {
    On_PlayCompleteHandle.Add(std::move(handle));
    AddCompleteHandle();
}

// The state hook stays even when the last listener goes, because the per-track callbacks depend on
// it too.
void BaseSkCtl::RemoveCompleteListener(const PlayCompleteHandle& handle) { On_PlayCompleteHandle.Remove(handle); }

void BaseSkCtl::AddAnimationEventListener(SkeletonEventHandle handle) {
    On_SkeletonEventHandle.Add(std::move(handle));
    AddAnimationEvent();
}

void BaseSkCtl::RemoveAnimationEventListener(const SkeletonEventHandle& handle) {
    On_SkeletonEventHandle.Remove(handle);
    if (On_SkeletonEventHandle.Empty()) RemoveAnimationEvent();
}

// This removes the name filter along with the callback, so afterwards the listeners hear every
// completion on the track, whatever the animation.
void BaseSkCtl::CleanCompleteListener(int trackIndex) { completeHandles.erase(trackIndex); }

void BaseSkCtl::CleanEventListeners() { completeHandles.clear(); }

void BaseSkCtl::Destroy() {
    OnRemoveRebuildEvent();
    RemoveCompleteHandle();
    completeHandles.clear();
    On_PlayCompleteHandle.Clear();
    On_SkeletonEventHandle.Clear();
}

std::string BaseSkCtl::AnimationName() const {
    auto entry = GetAnimation(0);
    return entry ? entry->animationName() : "";
}

std::string BaseSkCtl::CurrentSkin() const {
    engine::Skeleton* skeleton = CurrentSkeleton();
    return skeleton ? skeleton->skinName() : "";
}

float BaseSkCtl::TotalTime() const {
    auto entry = GetAnimation(0);
    return entry ? static_cast<float>(entry->duration()) : 0.0f;
}

float BaseSkCtl::CurrentTime() const {
    auto entry = GetAnimation(0);
    return entry ? static_cast<float>(entry->trackTime()) : 0.0f;
}

// The fraction is cut off, not rounded: 1.99 s gives 59.7 and so frame 59.
int BaseSkCtl::CurrentFrame() const { return static_cast<int>(CurrentTime() * kFramesPerSecond); }
int BaseSkCtl::TotalFrame() const { return static_cast<int>(TotalTime() * kFramesPerSecond); }

// Both listener lists are kept while the TrackParams are dropped: listeners can go on with the
// next state, but per-track callbacks must be set again.
void BaseSkCtl::AnimationChangedBefore() {
    RemoveCompleteHandle();
    completeHandles.clear();
    RemoveAnimationEvent();
    OnRemoveRebuildEvent();
}

void BaseSkCtl::AnimationChangedAfter() { OnAddRebuildEvent(); }

void BaseSkCtl::AddCompleteHandle() {
    // A second hook on the same state would run each callback and listener twice per completion.
    if (hasRegisterCompleteEvent) return;
    hasRegisterCompleteEvent = true;
    auto state = CurrentAnimState();
    if (!state) return;
    // Remembers which state was hooked, so removal reaches that one even if CurrentAnimState has
    // moved on to another. The weak pointer keeps the controller from prolonging the state's life.
    completeState_ = state;
    completeHook_ = state->AddCompleteListener([this](engine::TrackEntry& e) { OnStateComplete(e); });
}

void BaseSkCtl::RemoveCompleteHandle() {
    // Clearing the flag lets the next AddCompleteHandle hook the state that is current by then.
    hasRegisterCompleteEvent = false;
    if (auto s = completeState_.lock()) s->RemoveCompleteListener(completeHook_);
    completeState_.reset();
    completeHook_ = 0;
}

void BaseSkCtl::AddAnimationEvent() {
    if (hasRegisterAnimEvent) return;
    hasRegisterAnimEvent = true;
    auto state = CurrentAnimState();
    if (!state) return;
    eventState_ = state;
    eventHook_ = state->AddEventListener(
        [this](engine::TrackEntry& e, const engine::SkeletonEvent& ev) { OnStateEvent(e, ev); });
}

void BaseSkCtl::RemoveAnimationEvent() {
    hasRegisterAnimEvent = false;
    if (auto s = eventState_.lock()) s->RemoveEventListener(eventHook_);
    eventState_.reset();
    eventHook_ = 0;
}

void BaseSkCtl::OnStateComplete(engine::TrackEntry& entry) {
    auto it = completeHandles.find(entry.trackIndex());
    if (it != completeHandles.end()) {
        // Returns before the listeners too. With "attack" set and "walk" queued behind it, the end
        // of "walk" is reported to nobody.
        if (it->second.animName != entry.animationName()) return;
        // A copy: the callback may play again and replace the TrackParam.
        CompleteCallback callback = it->second.completeHandle;
        if (callback) {
            // The token is taken before the call, since alive_ itself cannot be read once the
            // callback has destroyed this object.
            std::weak_ptr<char> alive = alive_;
            callback();
            if (alive.expired()) return;  // the callback dropped this controller
        }
    }
    On_PlayCompleteHandle.Invoke(&entry);
}

void BaseSkCtl::OnStateEvent(engine::TrackEntry&, const engine::SkeletonEvent& ev) {
    SkeletonEventData data;
    // Without a definition the name and audio fields keep their defaults; the int, float and
    // string values come from the event itself and are copied either way.
    if (ev.data != nullptr) {
        data.eventName = ev.data->name;
        data.audioPath = ev.data->audioPath;
        data.audioVolume = ev.data->volume;
        data.audioBalanace = ev.data->balance;
    }
    data.intValue = ev.intValue;
    data.floatValue = ev.floatValue;
    data.stringValue = ev.stringValue;
    On_SkeletonEventHandle.Invoke(data);
}

}  // namespace VyrGame
