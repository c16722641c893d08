#pragma once
// ShakePE: shakes the screen through the `Shake` image effect on `camera`'s
// object for `duration` seconds of scaled time. The effect ramps up over the
// transition (a fifth of the duration, at most 0.5 s), holds at the effect's
// configured intensity, and ramps down over the last transition; then it is
// switched off at intensity 0 and the node succeeds. A paused tree moves the
// end later by the time spent paused. A duration of 0 or less succeeds at
// once with the effect off.
//
// The configured intensity is remembered per effect at its first shake, so a
// later shake of the same camera shakes as strongly (the effect itself is
// left at 0 after every shake). The node's `intensity` is the ramp value and
// carries over from one run to the next.

#include "engine/core/ref.h"
#include "framework/behaviour/base_tree_action.h"

namespace engine {
class Camera;
}
namespace VyrGame {
class Shake;
}

namespace Brinmor4::Nodes {

class ShakePE : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::Camera> camera;
    float duration = 0.0f;
    float intensity = 0.0f;

    float transition() const { return transition_; }
    // The configured intensity of an effect (remembered at its first shake).
    static float ConfiguredIntensity(VyrGame::Shake& effect);

  protected:
    void OnActionStart() override;
    engine::bt::TaskStatus OnTick() override;
    void OnPaused(bool paused) override;

  private:
    void Apply(float value);
    void EndShake();

    engine::Ref<VyrGame::Shake> shake_;
    float transition_ = 0.0f;
    float origidIntensity_ = 0.0f;
    double startTime_ = 0.0;
    double pauseTime_ = 0.0;
};

}  // namespace Brinmor4::Nodes
