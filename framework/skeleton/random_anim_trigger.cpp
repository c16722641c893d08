/*
 * Turning on goes through the base action, then the listeners, then a random draw whose result is
 * played through the base trigger.
 */
#include "framework/skeleton/random_anim_trigger.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

void RandomAnimTrigger::TurnOnHandle() {
    SKBaseTrigger::TurnOnHandle();
    onHandles.Invoke();
    if (animations.empty()) return;
    // The index is used below without a check, so the upper bound must stay exclusive: three names
    // give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(animations.size()));
    PlayAnimation("", false);
    engine::Ref<RandomAnimTrigger> self(this);
    // The completion can fire after this trigger is destroyed, so it tests a Ref instead of using
    // a bare this.
    PlayAnimation(animations[static_cast<std::size_t>(index)], isLoop, [self] {
        if (self) self->onFinishHandles.Invoke();
    });
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::RandomAnimTrigger, "VyrGame.RandomAnimTrigger") {
    using T = VyrGame::RandomAnimTrigger;
    t.Base<VyrGame::SKBaseTrigger>();
    t.Field("animations", &T::animations);
    t.Field("isLoop", &T::isLoop);
    t.Field("onHandles", &T::onHandles);
    t.Field("onFinishHandles", &T::onFinishHandles);
}
