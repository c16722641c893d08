#pragma once
// SkeletonComponent: the world-space skeleton, drawn by the renderer on its
// object. Its animation name and loop flag start the named animation on
// track 0 when set ("" clears track 0; the current name with the same loop
// flag does nothing). Reinitialize raises the rebuild notification at once.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton_animator.h"

namespace engine {

class SkeletonComponent : public SkeletonAnimator {
  public:
    const std::string& animationName() const { return animationName_; }
    void SetAnimationName(const std::string& name);
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }

    void Reinitialize() override;

    int AddRebuildListener(std::function<void(SkeletonComponent&)> fn);
    void RemoveRebuildListener(int id);

  protected:
    void OnRebuilt() override;

  private:
    std::string animationName_;
    bool loop_ = false;
    std::vector<std::pair<int, std::function<void(SkeletonComponent&)>>> rebuild_;
    int nextListener_ = 1;
};

}  // namespace engine
