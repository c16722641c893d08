#pragma once
// Tree nodes over the screen cover, canvas groups and camera sizes.
//   CameraFadeColor        sets the cover's colour (ignored while a fade
//                          runs); success.
//   CameraFadeLightToDark  covers the screen over `duration`; running until
//                          the fade ends.
//   CameraFadeDarkToLight  full cover at once, then uncovers over `duration`;
//                          running until the fade ends.
//   CanvasFade             kills the group's running tweens and tweens its
//                          alpha to 0 (`forward`) or 1 over `duration`;
//                          running until the tween ends.
//   TweenCameraSize        tweens `camera`, the scene camera and the top
//                          camera (each once) to `toSize` over `duration`;
//                          running until the tween of `camera` ends.
// A fade or tween that another one replaced or killed still ends its node
// with success, so no tree waits for ever.

#include <memory>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "framework/behaviour/base_tree_action.h"

namespace engine {
class Camera;
class CanvasGroup;
}  // namespace engine

namespace Brinmor4::Nodes {

class CameraFadeColor : public VyrGame::BaseTreeAction {
  public:
    engine::Color color{0, 0, 0, 1};

  protected:
    engine::bt::TaskStatus OnTick() override;
};

// Shared by the two cover fades: the fade's own completion, or the end of
// the fade that replaced it, ends the node.
class CameraFadeNode : public VyrGame::BaseTreeAction {
  public:
    float duration = 0.0f;

  protected:
    void OnActionStart() override;
    engine::bt::TaskStatus OnTick() override;
    virtual void StartFade(std::function<void()> done) = 0;

  private:
    std::shared_ptr<bool> done_;
};

class CameraFadeLightToDark : public CameraFadeNode {
  protected:
    void StartFade(std::function<void()> done) override;
};

class CameraFadeDarkToLight : public CameraFadeNode {
  protected:
    void StartFade(std::function<void()> done) override;
};

class CanvasFade : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float duration = 0.0f;
    bool forward = false;
    bool complete = false;

  protected:
    void OnActionStart() override;
    engine::bt::TaskStatus OnTick() override;
    void OnActionEnd() override { complete = false; }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TweenCameraSize : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::Camera> camera;
    float toSize = 0.0f;
    float duration = 0.0f;

  protected:
    void OnActionStart() override;

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Brinmor4::Nodes
