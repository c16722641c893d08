/*
 * Keeps a value between 0 and 1, places a thumb along a track to match, and turns screen positions
 * and pans back into values. Set is the main way in: it clamps, stores, then moves the thumb and
 * raises onChange if the stepped value differs. The track rectangle comes from a box collider on
 * the background, measured in the space TrackSpace() returns.
 */
#include "framework/ui/vyr_ui_progress_bar.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/math/math_util.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrUIProgressBar::FillDirection, "VyrGame.VyrUIProgressBar.FillDirection") {
    using F = VyrGame::VyrUIProgressBar::FillDirection;
    t.Value("LeftToRight", F::LeftToRight);
    t.Value("RightToLeft", F::RightToLeft);
    t.Value("BottomToTop", F::BottomToTop);
    t.Value("TopToBottom", F::TopToBottom);
}

ENGINE_REFLECT(VyrGame::VyrUIProgressBar, "VyrGame.VyrUIProgressBar") {
    using B = VyrGame::VyrUIProgressBar;
    t.Base<VyrGame::VyrUIInput>();
    t.Field("numberOfSteps", &B::numberOfSteps);
    t.Field("thumb", &B::thumb);
    t.Field("fillDirection", &B::fillDirection);
    t.Field("background", &B::background);
    t.Field("currentValue", &B::currentValue);
    t.Field("onChange", &B::onChange);
    t.Method("ForceUpdate", &B::ForceUpdate);
}

namespace VyrGame {

float VyrUIProgressBar::value() const {
    if (numberOfSteps < 2) return currentValue;
    float stops = static_cast<float>(numberOfSteps - 1);
    // Snaps to the nearest stop. With 5 steps there are 4 intervals: 0.6 gives 2.4, rounds to 2
    // and returns 0.5. By default nearbyint sends halves to the even stop.
    return std::nearbyint(currentValue * stops) / stops;
}

void VyrUIProgressBar::Set(float val, bool notify) {
    // NaN equals nothing, so the equality test below could not stop it.
    if (std::isnan(val)) {
        engine::Log::Warning("VyrUIProgressBar: a NaN value is ignored", sceneObject().name());
        return;
    }
    val = engine::math::Clamp01(val);
    if (val == currentValue) return;
    float before = value();
    currentValue = val;
    // Before the start the value is only stored; OnStart places the thumb and raises the change.
    if (!isStarted) return;
    // Compares snapped values. With 5 steps, going from 0.52 to 0.55 stores 0.55 but stays on the
    // stop 0.5, so nothing moves or fires.
    if (value() == before) return;
    ForceUpdate();
    if (notify && IsActiveBar() && onChange.persistentCount() > 0) InvokeChange();
}

void VyrUIProgressBar::InvokeChange() {
    // current names the bar being reported while handlers run. Restoring the previous one keeps it
    // right when a handler changes another bar.
    VyrUIProgressBar* previous = current;
    current = this;
    onChange.Invoke();
    current = previous;
}

bool VyrUIProgressBar::IsActiveBar() const {
    return enabled() && sceneObject().activeInHierarchy();
}

void VyrUIProgressBar::SetCurrentStep(int step) {
    if (numberOfSteps < 2) {
        engine::Log::Error("numberOfSteps为0，无法通过step设置value", sceneObject().name());
        return;
    }
    // Steps count from 0: with 5 steps, step 3 gives 0.75. Set clamps steps beyond the ends.
    Set(1.0f / static_cast<float>(numberOfSteps - 1) * static_cast<float>(step), true);
}

float VyrUIProgressBar::GetStepPercent(int totalStep) {
    return totalStep < 2 ? 0.0f : 1.0f / static_cast<float>(totalStep - 1);
}

float VyrUIProgressBar::GetValueByStep(int step, int totalStep) const {
    if (totalStep < 2) return value();
    // Not clamped, so a step outside 0 to totalStep - 1 gives a value outside 0 to 1.
    return 1.0f / static_cast<float>(totalStep - 1) * static_cast<float>(step);
}

int VyrUIProgressBar::GetStepByValue(int totalStep, float curValue) {
    if (totalStep < 2) return -1;
    // The inverse of GetValueByStep: with 5 steps, 0.6 / 0.25 = 2.4 gives step 2. The -1 above
    // stands for a bar without steps.
    return static_cast<int>(std::nearbyint(curValue / (1.0f / static_cast<float>(totalStep - 1))));
}

void VyrUIProgressBar::OnStart() {
    VyrUIInput::OnStart();
    Upgrade();
    // Skipped when this bar starts while another bar's change is being raised. The thumb is placed
    // afterwards, so it shows any value a handler has set.
    if (current == nullptr) InvokeChange();
    ForceUpdate();
}

void VyrUIProgressBar::OnValidate() {
    if (IsActiveBar()) {
        Upgrade();
        // The field is also exposed to reflection, where a write does not pass through the clamp
        // in Set.
        currentValue = engine::math::Clamp01(currentValue);
        ForceUpdate();
    } else {
        currentValue = engine::math::Clamp01(currentValue);
    }
}

engine::BoxShape2D* VyrUIProgressBar::TrackCollider() {
    // The lookup happens once, but only after a background exists. A background swapped in later
    // does not change the collider.
    if (!mColliderLooked && background) {
        mColliderLooked = true;
        mCollider = engine::Ref<engine::BoxShape2D>(background->GetComponent<engine::BoxShape2D>());
        // Only the outline is used; the collider itself must not take hits.
        if (mCollider) mCollider->SetEnabled(false);
    }
    return mCollider.get();
}

bool VyrUIProgressBar::HasTrack() {
    engine::BoxShape2D* collider = TrackCollider();
    if (collider == nullptr) return false;
    float extent = isHorizontal() ? collider->size().x : collider->size().y;
    // LocalToValue divides by this extent, so zero and non-finite sizes count as no track.
    return std::isfinite(extent) && std::fabs(extent) > 0.0f;
}

engine::Rect VyrUIProgressBar::GetLocalBound() {
    engine::BoxShape2D* collider = TrackCollider();
    // Without a collider the last computed rectangle is returned.
    if (collider == nullptr) return restricRect;
    engine::Vector2 origin;
    // If the bar is its own background, the rectangle is in the bar's own space and needs no
    // origin. Otherwise the background's local position shifts it into the parent's space.
    if (background.get() != &sceneObject()) {
        const engine::Vector3& p = background->transform().localPosition();
        origin = engine::Vector2(p.x, p.y);
    }
    engine::Vector2 size = collider->size();
    engine::Vector2 offset = collider->offset();
    restricRect = engine::Rect(origin.x + offset.x - size.x / 2.0f, origin.y + offset.y - size.y / 2.0f, size.x,
                               size.y);
    return restricRect;
}

void VyrUIProgressBar::ForceUpdate() {
    // The thumb's local position is set from a rectangle in track space, so the thumb's parent has
    // to be that same space.
    if (!HasTrack() || !thumb) return;
    engine::Rect rect = GetLocalBound();
    engine::Vector3 pos = thumb->localPosition();
    float v = value();
    switch (fillDirection) {
        // With xMin -90 and width 200, a value of 0.25 puts the thumb at x = -40. The other axis
        // is left as it was.
        case FillDirection::LeftToRight: pos.x = rect.xMin() + rect.width * v; break;
        case FillDirection::RightToLeft: pos.x = rect.xMin() + rect.width * (1.0f - v); break;
        case FillDirection::BottomToTop: pos.y = rect.yMin() + rect.height * v; break;
        case FillDirection::TopToBottom: pos.y = rect.yMin() + rect.height * (1.0f - v); break;
    }
    thumb->SetLocalPosition(pos);
}

engine::Transform* VyrUIProgressBar::TrackSpace() const {
    if (!background || background.get() == &sceneObject()) return &transform();
    // Null for a background without a parent; ScreenToValue then uses world coordinates as they
    // are.
    return background->transform().parent();
}

float VyrUIProgressBar::LocalToValue(engine::Vector2 localPos) {
    if (!HasTrack()) return value();
    engine::Rect rect = GetLocalBound();
    float v = isHorizontal() ? (localPos.x - rect.xMin()) / rect.width : (localPos.y - rect.yMin()) / rect.height;
    // Not clamped: positions past the track's ends give values below 0 or above 1.
    return isInverted() ? 1.0f - v : v;
}

float VyrUIProgressBar::ScreenToValue(engine::Vector2 screenPos) {
    engine::Camera* camera = cachedCamera();
    if (camera == nullptr) {
        engine::Log::Error("VyrUIProgressBar: no camera sees the bar's layer", sceneObject().name());
        return value();
    }
    engine::Vector3 world = VyrTool::ScreenToWorldPos(screenPos, camera);
    engine::Transform* space = TrackSpace();
    engine::Vector3 local = space != nullptr ? space->InverseTransformPoint(world) : world;
    return LocalToValue(engine::Vector2(local.x, local.y));
}

engine::Camera* VyrUIProgressBar::cachedCamera() {
    // Searched again whenever the reference is empty, so a failed lookup is not remembered.
    if (!mCam) mCam = engine::Ref<engine::Camera>(VyrTool::FindCameraForLayer(sceneObject().layer()));
    return mCam.get();
}

void VyrUIProgressBar::OnPan(engine::Vector2 delta) {
    // A stepped bar moves at most one step per 0.3 time units, whatever the size of the delta;
    // only its sign is used.
    if (numberOfSteps > 1) {
        float now = engine::Time::time();
        if (now < nextPanTime) return;
        nextPanTime = now + 0.3f;
        float& along = isHorizontal() ? delta.x : delta.y;
        if (along != 0.0f) along = engine::math::Sign(along) * StepPercent();
    }
    if (!enabled()) return;
    float next = currentValue;
    // Inverted directions subtract, so the thumb still travels the same way as the pan.
    switch (fillDirection) {
        case FillDirection::LeftToRight: next += delta.x; break;
        case FillDirection::RightToLeft: next -= delta.x; break;
        case FillDirection::BottomToTop: next += delta.y; break;
        case FillDirection::TopToBottom: next -= delta.y; break;
    }
    next = engine::math::Clamp01(next);
    Set(next, true);
    currentValue = next;
}

}  // namespace VyrGame
