/*
 * Chooses one controller from the component's type at construction and owns it for the entity's
 * whole life. Every later operation is a thin forward to that controller, guarded by a null test,
 * so callers need not know which kind of skeleton they hold. The two local macros carry that
 * guard: one for commands, the other for reads with a fallback value.
 */
#include "framework/skeleton/skeleton_entity.h"

#include "engine/log/log.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/ui_skeleton.h"
#include "framework/skeleton/sk_anim_ctl.h"
#include "framework/skeleton/sk_graphic_ctl.h"

namespace VyrGame {

// A null component fails both casts and ends in the error branch, where it is logged with an empty
// name. The entity is still constructed, only without a controller.
SkeletonEntity::SkeletonEntity(engine::Component* component) {
    if (auto* world = dynamic_cast<engine::SkeletonComponent*>(component)) {
        _skeletonCtl = std::make_unique<SKAnimCtl>(world);
    } else if (auto* ui = dynamic_cast<engine::UISkeleton*>(component)) {
        _skeletonCtl = std::make_unique<SkGraphicCtl>(ui);
    } else {
        engine::Log::Error(std::string("SkeletonEntity不支持该组件:") + (component ? component->LogName() : ""));
    }
}

// Searches the component's scene object, so any component on that object will do as the argument.
// The result is never null: a null argument or an object without a skeleton yields an entity that
// has no controller and has logged the error.
std::shared_ptr<SkeletonEntity> SkeletonEntity::ForObjectOf(engine::Component* component) {
    engine::Component* skeleton = component ? component->GetComponent<engine::SkeletonAnimator>() : nullptr;
    return std::make_shared<SkeletonEntity>(skeleton);
}

// Expands to an if without braces, with the semicolon supplied by the caller, so use it as a whole
// statement and never in front of an else. Arguments are evaluated only when a controller exists;
// otherwise a std::move inside the call does not happen.
#define SK_FORWARD(call) \
    if (_skeletonCtl) _skeletonCtl->call
// Contains the return itself, so it must be the last statement of a function. The fallback has to
// share a type with the call's result, which is why string reads pass std::string().
#define SK_READ(call, none) return _skeletonCtl ? _skeletonCtl->call : none

void SkeletonEntity::Reset(std::shared_ptr<engine::SkeletonData> asset) { SK_FORWARD(Reset(std::move(asset))); }
// Does not compare names, so playing the current animation again reaches the controller; the
// same-name refusal belongs to SkeletonAnimControl.
void SkeletonEntity::PlayAnimation(const std::string& animName, bool isLoop, BaseSkCtl::CompleteCallback complete) {
    SK_FORWARD(PlayAnimation(animName, isLoop, std::move(complete)));
}
void SkeletonEntity::ClearTrackMix(int trackIndex) { SK_FORWARD(ClearTrackMix(trackIndex)); }
void SkeletonEntity::GotoAndPlayFrame(int frame) { SK_FORWARD(GotoAndPlayFrame(frame)); }
void SkeletonEntity::GotoAndStopFrame(int frame) { SK_FORWARD(GotoAndStopFrame(frame)); }
void SkeletonEntity::GotoAndPlayTime(float time) { SK_FORWARD(GotoAndPlayTime(time)); }
void SkeletonEntity::GotoAndStopTime(float time) { SK_FORWARD(GotoAndStopTime(time)); }
void SkeletonEntity::GotoAndPlayPercent(float percent) { SK_FORWARD(GotoAndPlayPercent(percent)); }
void SkeletonEntity::GotoAndStopPercent(float percent) { SK_FORWARD(GotoAndStopPercent(percent)); }
void SkeletonEntity::ChangeSkin(const std::string& skin) { SK_FORWARD(ChangeSkin(skin)); }
bool SkeletonEntity::HasSkin(const std::string& skinName) const { SK_READ(HasSkin(skinName), false); }
void SkeletonEntity::UpdateImmediately() { SK_FORWARD(UpdateImmediately()); }
// Without a controller the returned entry is null and the callback is dropped, so test the result
// before using it.
std::shared_ptr<engine::TrackEntry> SkeletonEntity::SetAnimation(int trackIndex, const std::string& animName,
                                                                 bool isLoop, BaseSkCtl::CompleteCallback complete) {
    SK_READ(SetAnimation(trackIndex, animName, isLoop, std::move(complete)), nullptr);
}
std::shared_ptr<engine::TrackEntry> SkeletonEntity::AddAnimation(int trackIndex, const std::string& animName,
                                                                 bool isLoop, float delay) {
    SK_READ(AddAnimation(trackIndex, animName, isLoop, delay), nullptr);
}
void SkeletonEntity::ClearTrack(int trackIndex) { SK_FORWARD(ClearTrack(trackIndex)); }
void SkeletonEntity::ClearTracks() { SK_FORWARD(ClearTracks()); }
void SkeletonEntity::AddCompleteListener(BaseSkCtl::PlayCompleteHandle handle) {
    SK_FORWARD(AddCompleteListener(std::move(handle)));
}
void SkeletonEntity::RemoveCompleteListener(const BaseSkCtl::PlayCompleteHandle& handle) {
    SK_FORWARD(RemoveCompleteListener(handle));
}
void SkeletonEntity::AddAnimationEventListener(BaseSkCtl::SkeletonEventHandle handle) {
    SK_FORWARD(AddAnimationEventListener(std::move(handle)));
}
void SkeletonEntity::RemoveAnimationEventListener(const BaseSkCtl::SkeletonEventHandle& handle) {
    SK_FORWARD(RemoveAnimationEventListener(handle));
}
void SkeletonEntity::SetMix(const std::string& fromName, const std::string& toName, float duration) {
    SK_FORWARD(SetMix(fromName, toName, duration));
}
float SkeletonEntity::DefaultMix() const { SK_READ(DefaultMix(), 0.0f); }
void SkeletonEntity::SetDefaultMix(float duration) { SK_FORWARD(SetDefaultMix(duration)); }
std::string SkeletonEntity::CurrentSkin() const { SK_READ(CurrentSkin(), std::string()); }
std::string SkeletonEntity::AnimationName() const { SK_READ(AnimationName(), std::string()); }
float SkeletonEntity::TotalTime() const { SK_READ(TotalTime(), 0.0f); }
float SkeletonEntity::CurrentTime() const { SK_READ(CurrentTime(), 0.0f); }
int SkeletonEntity::CurrentFrame() const { SK_READ(CurrentFrame(), 0); }
int SkeletonEntity::TotalFrame() const { SK_READ(TotalFrame(), 0); }
// The controller is told to shut down but is not released, so Controller() stays non-null until
// the entity itself is deleted.
void SkeletonEntity::Destroy() { SK_FORWARD(Destroy()); }

#undef SK_FORWARD
#undef SK_READ

}  // namespace VyrGame
