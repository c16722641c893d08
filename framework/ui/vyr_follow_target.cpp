/*
 * Moves an object towards a target by closing a fraction of the remaining gap on each physics
 * step, so it slows down as it gets near. OnFixedUpdate decides whether a step happens;
 * UpdateRender does the work and can also be called directly, in which case the enabled state is
 * not asked. Position comes first, and rotation follows only if at least one angle is followed.
 */
#include "framework/ui/vyr_follow_target.h"

#include "engine/core/transform.h"
#include "engine/math/math_util.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrFollowTarget, "VyrGame.VyrFollowTarget") {
    using F = VyrGame::VyrFollowTarget;
    t.Base<VyrGame::BaseObject>();
    t.Field("target", &F::target);
    t.Field("tweenSpeed", &F::tweenSpeed);
    t.Field("offset", &F::offset);
    t.Field("followX", &F::followX);
    t.Field("followY", &F::followY);
    t.Field("followZ", &F::followZ);
    t.Field("followAngleX", &F::followAngleX);
    t.Field("followAngleY", &F::followAngleY);
    t.Field("followAngleZ", &F::followAngleZ);
    t.Field("rotateTweenSpeed", &F::rotateTweenSpeed);
    t.Method("InitFollowY", &F::InitFollowY);
}

namespace VyrGame {

void VyrFollowTarget::StartFollow(engine::SceneObject* to) {
    if (target.get() != to) target = engine::Ref<engine::SceneObject>(to);
}

void VyrFollowTarget::InitFollowY(float yPos) {
    transform().SetPosition(engine::Vector3(yPos, yPos, yPos) + offset);
}

float VyrFollowTarget::GetDistance() const {
    // A target at the very same position gives 0 as well, so the result does not prove that a
    // target is missing.
    if (!target) return 0.0f;
    return engine::Vector3::Distance(transform().position(), target->transform().position());
}

void VyrFollowTarget::OnFixedUpdate() {
    if (target && enabled()) UpdateRender(false);
}

void VyrFollowTarget::UpdateRender(bool toEnd) {
    if (!target) return;
    engine::Transform& self = transform();
    float step = engine::Time::fixedDeltaTime();

    // With speed 10 and a step of 0.02 s the rate is 0.2. At speeds above 50 the product would
    // exceed 1, and the clamp makes the object land on the goal instead of passing it.
    float rate = engine::math::Clamp01(toEnd ? 1.0f : tweenSpeed * step);
    engine::Vector3 pos = self.position();
    engine::Vector3 goal = target->transform().position() + offset;
    // An axis that is not followed keeps its current value, and `offset` has no effect on it.
    if (followX) pos.x = engine::math::Lerp(pos.x, goal.x, rate);
    if (followY) pos.y = engine::math::Lerp(pos.y, goal.y, rate);
    if (followZ) pos.z = engine::math::Lerp(pos.z, goal.z, rate);
    self.SetPosition(pos);

    // Leaves the rotation unwritten when no angle is followed.
    if (!followAngleX && !followAngleY && !followAngleZ) return;
    float turn = toEnd ? 1.0f : rotateTweenSpeed * step;
    engine::Vector3 angles = self.eulerAngles();
    // Restates the goal near the current angle: from 10 towards 350 it becomes -10, a turn of 20
    // degrees back. At speed 5 and a step of 0.02 s a tenth of that is closed, which gives 8.
    const engine::Vector3 goalAngles = VyrTool::GetNearestRotation(angles, target->transform().eulerAngles());
    if (followAngleX) angles.x = engine::math::LerpAngle(angles.x, goalAngles.x, turn);
    if (followAngleY) angles.y = engine::math::LerpAngle(angles.y, goalAngles.y, turn);
    if (followAngleZ) angles.z = engine::math::LerpAngle(angles.z, goalAngles.z, turn);
    self.SetEulerAngles(angles);
}

}  // namespace VyrGame
