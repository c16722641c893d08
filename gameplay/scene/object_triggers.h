#pragma once
// Triggers that act on scene objects, skeletons and scene tweens.
//   ActiveSwitchTrigger      flips `target` between active and inactive at
//                            every TurnOn; with `hideOnStart` the target is
//                            hidden before the trigger's first frame.
//   MovePosTrigger           tweens `target`'s world position to
//                            `toPosition` over `duration` (base repeat rule).
//   SkAnimTrigger            `player` plays its own animation on track 0;
//                            each completion turns `onComplete` on.
//   ClearSkAnimTrackTrigger  sets the empty animation on track `clearTrack`
//                            of `skAnim` (no mix); without a skeleton logs
//                            "skeleton animation is invalid!".
//   TweenPlayTrigger         plays every tween of `tweens`, in order.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "framework/trigger/trigger_object.h"

namespace engine {
class SkeletonComponent;
}

namespace Brinmor4 {

class SkAnimPlayer;
class TweenBase;

class ActiveSwitchTrigger : public VyrGame::TriggerObject {
  public:
    engine::Ref<engine::SceneObject> target;
    bool hideOnStart = false;
    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }

  protected:
    void OnStart() override;
};

class MovePosTrigger : public VyrGame::TriggerObject {
  public:
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 toPosition;
    float duration = 0.0f;
    void TurnOnHandle() override;
};

class SkAnimTrigger : public VyrGame::TriggerObject {
  public:
    engine::Ref<SkAnimPlayer> player;
    std::vector<engine::Ref<VyrGame::TriggerObject>> onComplete;
    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }
};

class ClearSkAnimTrackTrigger : public VyrGame::TriggerObject {
  public:
    engine::Ref<engine::SkeletonComponent> skAnim;
    int clearTrack = 1;
    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }
};

class TweenPlayTrigger : public VyrGame::TriggerObject {
  public:
    std::vector<engine::Ref<TweenBase>> tweens;
    TweenPlayTrigger();
    void TurnOnHandle() override;
    bool CanTurnOn() const override { return true; }
};

}  // namespace Brinmor4
