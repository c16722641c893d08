/*
 * Drives a spring motion that ends by disabling its own component. Begin sets up or retargets the
 * spring, OnUpdate moves the object and tests for arrival, and a zero mThreshold marks a motion
 * whose starting distance is still to be measured.
 */
#include "framework/layout/spring_position.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "framework/tool/vyr_math.h"

ENGINE_REFLECT(VyrGame::SpringPosition, "VyrGame.SpringPosition") {
    using C = VyrGame::SpringPosition;
    t.Base<VyrGame::BaseObject>();
    t.Field("target", &C::target);
    t.Field("strength", &C::strength);
    t.Field("worldSpace", &C::worldSpace);
    t.Field("ignoreTimeScale", &C::ignoreTimeScale);
}

namespace VyrGame {

SpringPosition* SpringPosition::current = nullptr;

SpringPosition* SpringPosition::Begin(engine::SceneObject& go, const engine::Vector3& pos, float strength) {
    SpringPosition* sp = go.GetComponent<SpringPosition>();
    if (sp == nullptr) sp = go.AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    // A callback from an earlier motion is dropped, so callers assign onFinished after Begin
    // returns.
    sp->onFinished = nullptr;
    if (!sp->enabled()) {
        sp->mThreshold = 0.0f;
        sp->SetEnabled(true);
    }
    return sp;
}

void SpringPosition::OnStart() {
    BaseObject::OnStart();
    mTrans = transform();
}

void SpringPosition::OnUpdate() {
    if (!mTrans) mTrans = transform();
    const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    engine::Transform& t = *mTrans;
    const engine::Vector3 before = worldSpace ? t.position() : t.localPosition();
    // A local move of 100 units gives 10000 * 0.00001 = 0.1, so it ends within about 0.32 units of
    // the target. Starting on the target leaves 0, which the arrival test still meets.
    if (mThreshold == 0.0f) mThreshold = (target - before).sqrMagnitude() * (worldSpace ? 0.001f : 0.00001f);
    const engine::Vector3 after = VyrMath::SpringLerp(before, target, strength, dt);
    if (worldSpace)
        t.SetPosition(after);
    else
        t.SetLocalPosition(after);
    if (mThreshold >= (target - after).sqrMagnitude()) {
        // Writing the target itself removes the remaining gap.
        if (worldSpace)
            t.SetPosition(target);
        else
            t.SetLocalPosition(target);
        current = this;
        if (onFinished) onFinished();
        current = nullptr;
        SetEnabled(false);
    }
}

}  // namespace VyrGame
