#pragma once
// Tree nodes over a world skeleton component (`skAnim`). The nodes that use
// a skeleton controller make it at their first start and keep it; they end
// by dropping its callbacks and listeners (BaseSkCtl::Destroy).
//   PlayAnim            plays `animName` on `trackIndex`, looping or not;
//                       success at once when looping, else when it completes.
//   StopAnim            sets the empty animation on `trackIndex` (no mix);
//                       success.
//   ClearTrack          the same on the component's own state, without a
//                       controller (track 1 unless set); success.
//   SetAnimDuration     sets the state's default mix duration; success.
//   UntilSkeletonEvent  running until the skeleton fires `eventName`.
// A tree with such a node and no skeleton logs
// "Skeleton Animation Is Invalid !" when it is built; running the node then
// fails it.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/behaviour/base_tree_action.h"

namespace engine {
class AnimationState;
class SkeletonComponent;
}  // namespace engine
namespace VyrGame {
class SKAnimCtl;
}

namespace Brinmor4::Nodes {

// Shared by the nodes that keep a controller.
class SkeletonNode : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::SkeletonComponent> skAnim;
    ~SkeletonNode() override;

  protected:
    void OnCreated() override;
    // The controller (made on first use); null without a skeleton.
    VyrGame::SKAnimCtl* Ctl();

    std::unique_ptr<VyrGame::SKAnimCtl> _ctl;
};

class PlayAnim : public SkeletonNode {
  public:
    std::string animName;
    bool isLoop = false;
    int trackIndex = 0;

  protected:
    void OnActionStart() override;
    engine::bt::TaskStatus OnTick() override;
    void OnActionEnd() override;

  private:
    std::shared_ptr<bool> complete_;
};

class StopAnim : public SkeletonNode {
  public:
    int trackIndex = 0;

  protected:
    void OnActionStart() override;
    void OnActionEnd() override;
};

class ClearTrack : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::SkeletonComponent> skAnim;
    int trackIndex = 1;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class SetAnimDuration : public SkeletonNode {
  public:
    float defaultMixDuration = 0.0f;

  protected:
    void OnActionStart() override;
    void OnActionEnd() override;
};

class UntilSkeletonEvent : public VyrGame::BaseTreeAction {
  public:
    engine::Ref<engine::SkeletonComponent> skAnim;
    std::string eventName;
    ~UntilSkeletonEvent() override;

  protected:
    void OnActionStart() override;
    void OnActionEnd() override;
    std::string OnCheckNodeComment() override { return eventName; }

  private:
    void RemoveHandler();
    std::weak_ptr<engine::AnimationState> state_;
    int handler_ = 0;
};

}  // namespace Brinmor4::Nodes
