#pragma once
// One-animation skeleton players: scene components that play a skeletal
// animation on `skeleton` through their own controller, on track 0. Without
// a skeleton the error "Skeleton Animation Is Invalid !" is logged at
// creation and playing does nothing. The completion callback runs each time
// the animation completes on track 0 (every loop of a looping one) until
// another animation with a callback is set there.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"

namespace engine {
class SkeletonComponent;
}
namespace VyrGame {
class SKAnimCtl;
}

namespace Brinmor4 {

class SkAnimPlayerBase : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::SkeletonComponent> skeleton;

    SkAnimPlayerBase();
    ~SkAnimPlayerBase() override;

    void Play(const std::string& animName, bool isLoop, std::function<void()> onComplete = {});
    VyrGame::SKAnimCtl* Ctl() const { return _ctl.get(); }

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

    std::unique_ptr<VyrGame::SKAnimCtl> _ctl;
};

class SkAnimPlayer : public SkAnimPlayerBase {
  public:
    std::string animName;
    bool isLoop = false;

    void Play(std::function<void()> onComplete = {}) { SkAnimPlayerBase::Play(animName, isLoop, std::move(onComplete)); }
};

}  // namespace Brinmor4
