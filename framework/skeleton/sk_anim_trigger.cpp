/*
 * Turning on and turning off follow the same path: base action, listeners, play with a shared
 * completion handler, then an optional immediate update. The completion returns to OnAnimComplete,
 * which chooses the finish list by the trigger's state at that moment, not by which animation
 * ended.
 */
#include "framework/skeleton/sk_anim_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

BaseSkCtl::CompleteCallback SKAnimTrigger::CompleteHandler() {
    // The facade's controller may outlive this trigger (another user of the
    // same skeleton), so the handler checks that the trigger still exists.
    engine::Ref<SKAnimTrigger> self(this);
    return [self] {
        if (self) self->OnAnimComplete();
    };
}

void SKAnimTrigger::TurnOnHandle() {
    SKBaseTrigger::TurnOnHandle();
    onHandles.Invoke();
    PlayAnimation(turnOn, turnOnLoop, CompleteHandler());
    // The update has to follow the play, so that it advances the new animation and not the
    // previous one.
    if (turnOnImmediately) UpdateImmediately();
}

void SKAnimTrigger::TurnOffHandle() {
    SKBaseTrigger::TurnOffHandle();
    offHandles.Invoke();
    PlayAnimation(turnOff, turnOffLoop, CompleteHandler());
    if (turnOffImmediately) UpdateImmediately();
}

void SKAnimTrigger::OnAnimComplete() {
    if (isTurnOn) {
        onFinishHandles.Invoke();
        // Listeners run before the automatic turn-off, giving the order onFinish, off. The
        // turn-off animation's own completion then takes the else branch.
        if (autoTurnOff) TurnOff();
    } else {
        offFinishHandles.Invoke();
    }
}

bool SKAnimTrigger::CanTurnOn() const {
    // Called for its side effect: it fills an empty skAnim, which the next line tests.
    SkAnim();
    return skAnim && SKBaseTrigger::CanTurnOn();
}

bool SKAnimTrigger::CanTurnOff() const {
    SkAnim();
    return skAnim && SKBaseTrigger::CanTurnOff();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::SKAnimTrigger, "VyrGame.SKAnimTrigger") {
    using T = VyrGame::SKAnimTrigger;
    t.Base<VyrGame::SKBaseTrigger>();
    t.Field("turnOn", &T::turnOn);
    t.Field("turnOnLoop", &T::turnOnLoop);
    t.Field("turnOnImmediately", &T::turnOnImmediately);
    t.Field("turnOff", &T::turnOff);
    t.Field("turnOffLoop", &T::turnOffLoop);
    t.Field("autoTurnOff", &T::autoTurnOff);
    t.Field("turnOffImmediately", &T::turnOffImmediately);
    t.Field("onHandles", &T::onHandles);
    t.Field("onFinishHandles", &T::onFinishHandles);
    t.Field("offHandles", &T::offHandles);
    t.Field("offFinishHandles", &T::offFinishHandles);
}
