/*
 * Runs the man's talk and the bird's flight on separate tracks of one skeleton controller, each
 * with its own flag that blocks further taps until it is set again. A tap on the man queues his
 * animation, the event in it leads through OnAnimEvent to ShowDialogue, and the timer started
 * there sets his flag. The bird's flag comes back from an animation's completion callback instead.
 * Init has to run before the first tap, because it fills the tables that the taps index.
 */
#include "game/options/option_view_dialog.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/value_tweens.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/save/progress_marks.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// The man's talk animation for an entry of the animation list (1 to 4).
std::string TalkAnimation(int number) {
    switch (number) {
        case 2:
            return "talk_man2";
        case 3:
            return "talk_man3";
        case 4:
            return "talk_man4";
        default:
            return "talk_man";
    }
}

}  // namespace

void OptionViewDialog::EnsureAnimCtl() {
    // Without a skeleton the controller stays null, so callers test it after this call.
    if (!animCtl && skAnim) animCtl = std::make_unique<VyrGame::SkGraphicCtl>(skAnim.get());
}

void OptionViewDialog::Init() {
    // The tables are filled on the first call only, while the state below is reset on each one.
    // The last entry, i = 15, gets "31016" with animation 4.
    if (!_initialized) {
        _initialized = true;
        static constexpr std::array<int, kLineCount> kAnims = {1, 4, 1, 2, 3, 1, 1, 1, 3, 3, 1, 2, 3, 3, 3, 4};
        for (int i = 0; i < kLineCount; ++i) {
            diaIDs[static_cast<std::size_t>(i)] = std::to_string(31001 + i);
            diaAnims[static_cast<std::size_t>(i)] = kAnims[static_cast<std::size_t>(i)];
        }
    }
    diaIndex = 0;
    isDialogComplete = true;
    isBirdFlyComplete = true;
    // A timer left from an earlier showing would set isDialogComplete in the middle of a new talk.
    StopGuard();
    EnsureAnimCtl();
    if (!animCtl) return;
    animCtl->ClearTrack(kManTrack);
    animCtl->ClearTrack(kBirdTrack);
    animCtl->SetAnimation(kManTrack, "normal2_man", true);
    animCtl->SetAnimation(kBirdTrack, "normal3_bird", true);
    animCtl->SetToSetupPose();
    RemoveAnimEventListener();
}

void OptionViewDialog::OnManBtnClick() {
    if (!isDialogComplete) return;
    EnsureAnimCtl();
    if (!animCtl || !animCtl->CurrentAnimState()) return;
    // The flag is cleared only once the controller is known to exist; otherwise the man would stay
    // blocked with nothing to set it again.
    isDialogComplete = false;
    if (!_listening) {
        _eventHandle = VyrGame::BaseSkCtl::SkeletonEventHandle(this, &OptionViewDialog::OnAnimEvent);
        animCtl->AddAnimationEventListener(_eventHandle);
        _listening = true;
    }
    animCtl->CurrentAnimState()->SetEmptyAnimation(kManTrack, kTalkMix);
    animCtl->AddAnimation(kManTrack, TalkAnimation(diaAnims[static_cast<std::size_t>(diaIndex)]), false, 0.0f);
    animCtl->AddAnimation(kManTrack, "normal2_man", true, 0.0f);
}

void OptionViewDialog::OnAnimEvent(VyrGame::SkeletonEventData data) {
    if (data.eventName != kTalkEvent) return;
    ShowDialogue();
    RemoveAnimEventListener();
}

void OptionViewDialog::ShowDialogue() {
    if (auto dialogue = Visitor::Dialogue()) {
        const engine::Vector3 at = anchor ? anchor->transform().position() : sceneObject().transform().position();
        dialogue->StartDialogueOnUI(diaIDs[static_cast<std::size_t>(diaIndex)], at, ETalkerDirection::LeftBottom,
                                    kTalker);
    }
    // The line above used the old index. At 15 the increment gives 16, so the index returns to 0
    // and the mark is recorded.
    if (++diaIndex >= kLineCount) {
        diaIndex = 0;
        ProgressMarks::Record(kTalkMark);
    }
    StopGuard();
    engine::Ref<OptionViewDialog> self(this);
    _guard = engine::TweenTimer(kLineGuard);
    _guard->OnComplete([self] {
        if (self) self->isDialogComplete = true;
    });
}

void OptionViewDialog::OnBirdBtnClick() {
    if (!isBirdFlyComplete) return;
    EnsureAnimCtl();
    if (!animCtl) return;
    isBirdFlyComplete = false;
    engine::Ref<OptionViewDialog> self(this);
    animCtl->SetAnimation(kBirdTrack, "fly_bird", false);
    // The callback hangs on the return flight, so taps during "fly_bird" and the wait after it are
    // ignored.
    animCtl->SetAnimOnComplete(kBirdTrack, "fly_bird2", [self] {
        if (self) self->isBirdFlyComplete = true;
    });
    animCtl->AddAnimation(kBirdTrack, "fly_bird2", false, kBirdAwaySeconds);
    animCtl->AddAnimation(kBirdTrack, "normal3_bird", true, 0.0f);
    if (Visitor::Audio) Visitor::Audio->Sound().Play(kBirdSound, false, "");
}

void OptionViewDialog::Clear() {
    if (auto dialogue = Visitor::Dialogue()) dialogue->Clear();
}

void OptionViewDialog::RemoveAnimEventListener() {
    if (!_listening) return;
    _listening = false;
    if (animCtl) animCtl->RemoveAnimationEventListener(_eventHandle);
}

void OptionViewDialog::StopGuard() {
    if (_guard) _guard->Kill();
    _guard.reset();
}

void OptionViewDialog::OnDestroyed() {
    StopGuard();
    // The listener goes while the controller it is registered with still exists.
    RemoveAnimEventListener();
    animCtl.reset();
    VyrGame::BaseObject::OnDestroyed();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::OptionViewDialog, "Brinmor4.OptionViewDialog") {
    t.Base<VyrGame::BaseObject>();
    t.Field("skAnim", &Brinmor4::OptionViewDialog::skAnim);
    t.Field("anchor", &Brinmor4::OptionViewDialog::anchor);
    t.Method("OnManBtnClick", &Brinmor4::OptionViewDialog::OnManBtnClick);
    t.Method("OnBirdBtnClick", &Brinmor4::OptionViewDialog::OnBirdBtnClick);
}
