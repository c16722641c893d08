#pragma once
// A value between 0 and 1 shown by placing a thumb along a track, either
// continuously or in numberOfSteps evenly spaced stops. The track is the 2D
// box collider on `background` (its outline only: the collider is disabled
// once found). The track rectangle is expressed in the space the background
// is placed in (the bar's own space when the background is the bar's
// object), and pointer positions are converted into that same space, so the
// value under the pointer is right wherever the background is moved, turned
// or scaled. A track of zero length along the bar's axis counts as no track:
// the thumb stays where it is and pointers map to the current value.
//
// Before the bar's first frame Set only stores the value. From then on a
// change of the stepped value places the thumb and, when notifying, raises
// onChange, but only while the bar is active and onChange has listeners
// bound in the scene data (code listeners alone do not count). The first
// frame raises onChange once regardless, unless another bar's onChange is
// running.

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/callback_list.h"
#include "engine/render/camera.h"
#include "framework/input/vyr_ui_input.h"

namespace VyrGame {

class VyrUIProgressBar : public VyrUIInput {
  public:
    enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using OnDragFinished = engine::Delegate<>;

    // The bar whose onChange runs right now, or null.
    static inline VyrUIProgressBar* current = nullptr;

    // Raised by the slider when a press ends.
    engine::DelegateList<> onDragFinished;
    int numberOfSteps = 0;
    engine::Ref<engine::Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    engine::Ref<engine::SceneObject> background;
    float currentValue = 1.0f;
    engine::CallbackList<> onChange;

    // The raw value, or snapped to the nearest stop (halves to even).
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void Set(float val, bool notify);

    // The stop of the value; -1 on a continuous bar.
    int CurrentStep() const { return GetStepByValue(numberOfSteps, value()); }
    // Logs an error on a continuous bar and changes nothing.
    void SetCurrentStep(int step);
    float StepPercent() const { return GetStepPercent(numberOfSteps); }
    static float GetStepPercent(int totalStep);
    float GetValueByStep(int step, int totalStep) const;
    int GetStepByValue(int totalStep) const { return GetStepByValue(totalStep, value()); }
    static int GetStepByValue(int totalStep, float curValue);

    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }

    const engine::Rect& RestricRect() const { return restricRect; }
    void SetRestricRect(const engine::Rect& rect) { restricRect = rect; }
    // Recomputes and returns the track rectangle (zero without a collider).
    engine::Rect GetLocalBound();

    virtual void Upgrade() {}
    // Places the thumb for the current value.
    virtual void ForceUpdate();
    // A keyboard or pad nudge; stepped bars take one stop per 0.3 s of game
    // time.
    virtual void OnPan(engine::Vector2 delta);
    // A point of the track rectangle's space to a value (not clamped).
    virtual float LocalToValue(engine::Vector2 localPos);
    float ScreenToValue(engine::Vector2 screenPos);

    engine::Transform* LimitTran() const { return background ? &background->transform() : nullptr; }
    // The camera that sees the bar's layer, found once.
    engine::Camera* cachedCamera();
    engine::Transform& cachedTransform() { return transform(); }

    // Applies an edit made in the editor: clamps the value and, while active,
    // refreshes the thumb.
    void OnValidate();

  protected:
    void OnStart() override;
    // The bar is enabled and its object active in the hierarchy.
    bool IsActiveBar() const;

  private:
    engine::BoxShape2D* TrackCollider();
    // The collider's extent along the bar's axis is positive.
    bool HasTrack();
    // The transform whose local space holds the track rectangle; null for
    // the world.
    engine::Transform* TrackSpace() const;
    void InvokeChange();

    engine::Ref<engine::BoxShape2D> mCollider;
    bool mColliderLooked = false;
    engine::Rect restricRect;
    engine::Ref<engine::Camera> mCam;
    float nextPanTime = 0.0f;
};

}  // namespace VyrGame
