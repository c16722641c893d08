/*
 * Implements triggers whose TurnOnHandle() first runs the base handling and then acts on a scene
 * object, a skeleton or a list of tweens. The references come from the fields registered at the
 * end, and an unset one makes the action do nothing, apart from the skeleton trigger that logs an
 * error. Only the animation trigger passes control on later, by turning on further triggers when
 * its animation completes.
 */
#include "gameplay/scene/object_triggers.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/tween/transform_tweens.h"
#include "gameplay/scene/scene_tweens.h"
#include "gameplay/scene/sk_anim_player.h"

namespace Brinmor4 {

void ActiveSwitchTrigger::OnStart() {
    TriggerObject::OnStart();
    if (hideOnStart && target) target->SetActive(false);
}

void ActiveSwitchTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // Flips the present state instead of forcing one: after `hideOnStart` the first turn-on shows
    // the target and the second hides it.
    if (target) target->SetActive(!target->activeSelf());
}

void MovePosTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (target) engine::TweenPosition(target->transform(), toPosition, duration);
}

void SkAnimTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (!player) return;
    // The player may hold this callback longer than the trigger lives, so it captures a Ref and
    // tests it instead of using a bare `this`. A looping animation turns the list on at each loop.
    player->Play([self = engine::Ref<SkAnimTrigger>(this)] {
        if (self) VyrGame::TurnTriggers(self->onComplete, true);
    });
}

void ClearSkAnimTrackTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    // The reference is tested first, so state() is not called on a missing skeleton.
    if (!skAnim || skAnim->state() == nullptr) {
        engine::Log::Error("skeleton animation is invalid!");
        return;
    }
    skAnim->state()->SetEmptyAnimation(clearTrack, 0.0f);
}

TweenPlayTrigger::TweenPlayTrigger() {
    multiTurnOn = true;
    multiTurnOff = true;
}

void TweenPlayTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    TweenBase::Play(tweens);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::ActiveSwitchTrigger, "Brinmor4.ActiveSwitchTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("target", &Brinmor4::ActiveSwitchTrigger::target);
    t.Field("hideOnStart", &Brinmor4::ActiveSwitchTrigger::hideOnStart);
}
ENGINE_REFLECT(Brinmor4::MovePosTrigger, "Brinmor4.MovePosTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("target", &Brinmor4::MovePosTrigger::target);
    t.Field("toPosition", &Brinmor4::MovePosTrigger::toPosition);
    t.Field("duration", &Brinmor4::MovePosTrigger::duration);
}
ENGINE_REFLECT(Brinmor4::SkAnimTrigger, "Brinmor4.SkAnimTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("player", &Brinmor4::SkAnimTrigger::player);
    t.Field("onComplete", &Brinmor4::SkAnimTrigger::onComplete);
}
ENGINE_REFLECT(Brinmor4::ClearSkAnimTrackTrigger, "Brinmor4.ClearSkAnimTrackTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("skAnim", &Brinmor4::ClearSkAnimTrackTrigger::skAnim);
    t.Field("clearTrack", &Brinmor4::ClearSkAnimTrackTrigger::clearTrack);
}
ENGINE_REFLECT(Brinmor4::TweenPlayTrigger, "Brinmor4.TweenPlayTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("tweens", &Brinmor4::TweenPlayTrigger::tweens);
}
