#pragma once
// SpringPosition: moves its object toward `target` each frame with the
// framework's spring interpolation (one-millisecond steps) and stops, exactly
// on the target, when the remaining squared distance falls to a threshold
// fixed at the start of the motion (0.001 of the starting squared distance in
// world space, 0.00001 in local space). onFinished runs once on arrival,
// with `current` naming the instance while it runs.
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace VyrGame {

class SpringPosition : public BaseObject {
  public:
    static SpringPosition* current;

    engine::Vector3 target;
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    engine::Delegate<> onFinished;

    // The object's spring (added when missing) aimed at pos; a stopped spring
    // restarts with a fresh threshold, a running one keeps its threshold.
    static SpringPosition* Begin(engine::SceneObject& go, const engine::Vector3& pos, float strength);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Ref<engine::Transform> mTrans;
    float mThreshold = 0.0f;
};

}  // namespace VyrGame
