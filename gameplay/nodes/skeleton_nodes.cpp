/*
 * Plays, stops and waits on skeleton animations from a behaviour tree. SkeletonNode makes one
 * controller on demand and its subclasses reach the skeleton through it, while ClearTrack and
 * UntilSkeletonEvent work on the component's animation state directly. What OnActionStart hooks
 * up, OnActionEnd must take down again, since a callback or listener could otherwise outlast the
 * run that set it.
 */
#include "gameplay/nodes/skeleton_nodes.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/skeleton/sk_anim_ctl.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

namespace {
constexpr const char* kInvalid = "Skeleton Animation Is Invalid !";
}

// Defined here because the header only declares SKAnimCtl, and the unique_ptr needs the full type
// to delete it.
SkeletonNode::~SkeletonNode() = default;

void SkeletonNode::OnCreated() {
    BaseTreeAction::OnCreated();
    if (!skAnim) engine::Log::Error(kInvalid);
}

// Builds the controller from the skAnim of the first successful call; later calls return the same
// one. skAnim is tested each time, so a skeleton that has gone yields null even when a controller
// exists.
VyrGame::SKAnimCtl* SkeletonNode::Ctl() {
    if (!skAnim) return nullptr;
    if (!_ctl) _ctl = std::make_unique<VyrGame::SKAnimCtl>(skAnim.get());
    return _ctl.get();
}

void PlayAnim::OnActionStart() {
    VyrGame::SKAnimCtl* ctl = Ctl();
    if (ctl == nullptr) {
        TaskFailure();
        return;
    }
    // Each start gets a flag of its own and the callback holds it weakly, so a late completion
    // from an earlier run finds its flag gone and cannot finish this one.
    complete_ = std::make_shared<bool>(false);
    std::weak_ptr<bool> flag = complete_;
    ctl->SetAnimation(trackIndex, animName, isLoop, [flag] {
        if (auto f = flag.lock()) *f = true;
    });
}

TaskStatus PlayAnim::OnTick() {
    // The callback only sets the flag; the status changes here, in the tree's tick and not inside
    // the animation callback.
    if (_taskStatus == TaskStatus::Running && (isLoop || (complete_ && *complete_))) TaskSuccess();
    return _taskStatus;
}

void PlayAnim::OnActionEnd() {
    complete_.reset();
    // _ctl stays set after Destroy, so the next start works with the same controller.
    if (_ctl) _ctl->Destroy();
}

void StopAnim::OnActionStart() {
    VyrGame::SKAnimCtl* ctl = Ctl();
    auto state = ctl != nullptr ? ctl->CurrentAnimState() : nullptr;
    if (!state) {
        TaskFailure();
        return;
    }
    state->SetEmptyAnimation(trackIndex, 0.0f);
    TaskSuccess();
}

void StopAnim::OnActionEnd() {
    if (_ctl) _ctl->Destroy();
}

TaskStatus ClearTrack::OnTick() {
    if (!skAnim || skAnim->state() == nullptr) {
        engine::Log::Error(kInvalid);
        return TaskStatus::Failure;
    }
    skAnim->state()->SetEmptyAnimation(trackIndex, 0.0f);
    return TaskStatus::Success;
}

void SetAnimDuration::OnActionStart() {
    VyrGame::SKAnimCtl* ctl = Ctl();
    if (ctl == nullptr) {
        TaskFailure();
        return;
    }
    ctl->SetDefaultMix(defaultMixDuration);
    TaskSuccess();
}

void SetAnimDuration::OnActionEnd() {
    if (_ctl) _ctl->Destroy();
}

// The listener captures this, so it must be off the state before the node is destroyed.
UntilSkeletonEvent::~UntilSkeletonEvent() { RemoveHandler(); }

// Can be called repeatedly: 0 stands for no listener, and the weak state_ skips the removal once
// the state is gone.
void UntilSkeletonEvent::RemoveHandler() {
    if (auto state = state_.lock(); state && handler_ != 0)
        state->RemoveEventListener(handler_);
    handler_ = 0;
    state_.reset();
}

void UntilSkeletonEvent::OnActionStart() {
    // A listener still attached is removed before handler_ is overwritten, as its id would then be
    // lost.
    RemoveHandler();
    if (!skAnim || !skAnim->stateShared()) {
        engine::Log::Error(kInvalid);
        TaskFailure();
        return;
    }
    const std::shared_ptr<engine::AnimationState>& state = skAnim->stateShared();
    state_ = state;
    // The class overrides no OnTick, so this listener is what ends the wait with success. The
    // Running test ignores a matching event that comes after the node has finished.
    handler_ = state->AddEventListener([this](engine::TrackEntry&, const engine::SkeletonEvent& ev) {
        if (_taskStatus == TaskStatus::Running && ev.data != nullptr && ev.data->name == eventName) TaskSuccess();
    });
}

void UntilSkeletonEvent::OnActionEnd() { RemoveHandler(); }

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::SkeletonNode, "Brinmor4.Nodes.SkeletonNode") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("skAnim", &Brinmor4::Nodes::SkeletonNode::skAnim);
}
ENGINE_REFLECT(Brinmor4::Nodes::PlayAnim, "Brinmor4.Nodes.PlayAnim") {
    t.Base<Brinmor4::Nodes::SkeletonNode>();
    t.Category(engine::TypeCategory::Node);
    t.Field("animName", &Brinmor4::Nodes::PlayAnim::animName);
    t.Field("isLoop", &Brinmor4::Nodes::PlayAnim::isLoop);
    t.Field("trackIndex", &Brinmor4::Nodes::PlayAnim::trackIndex);
}
ENGINE_REFLECT(Brinmor4::Nodes::StopAnim, "Brinmor4.Nodes.StopAnim") {
    t.Base<Brinmor4::Nodes::SkeletonNode>();
    t.Category(engine::TypeCategory::Node);
    t.Field("trackIndex", &Brinmor4::Nodes::StopAnim::trackIndex);
}
ENGINE_REFLECT(Brinmor4::Nodes::ClearTrack, "Brinmor4.Nodes.ClearTrack") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("skAnim", &Brinmor4::Nodes::ClearTrack::skAnim);
    t.Field("trackIndex", &Brinmor4::Nodes::ClearTrack::trackIndex);
}
ENGINE_REFLECT(Brinmor4::Nodes::SetAnimDuration, "Brinmor4.Nodes.SetAnimDuration") {
    t.Base<Brinmor4::Nodes::SkeletonNode>();
    t.Category(engine::TypeCategory::Node);
    t.Field("defaultMixDuration", &Brinmor4::Nodes::SetAnimDuration::defaultMixDuration);
}
ENGINE_REFLECT(Brinmor4::Nodes::UntilSkeletonEvent, "Brinmor4.Nodes.UntilSkeletonEvent") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("skAnim", &Brinmor4::Nodes::UntilSkeletonEvent::skAnim);
    t.Field("eventName", &Brinmor4::Nodes::UntilSkeletonEvent::eventName);
}
