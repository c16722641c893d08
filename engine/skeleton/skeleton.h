#pragma once
// Skeleton: the posed instance of a SkeletonData: its current skin, the
// setup pose of bones and slots (counted, since the stand-in draws no
// meshes) and an RGBA colour.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const SkeletonData& data() const { return *data_; }
    const SkinData* skin() const { return skin_; }
    std::string skinName() const { return skin_ ? skin_->name : ""; }
    // By name; an unknown name logs "Skin not found: <name>" and keeps the
    // skin. "" means no skin.
    bool SetSkin(std::string_view name);
    void SetSkin(const SkinData* skin) { skin_ = skin; }

    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void SetBonesToSetupPose() { ++bonesSetupCount_; }
    void SetSlotsToSetupPose() { ++slotsSetupCount_; }
    int bonesSetupCount() const { return bonesSetupCount_; }
    int slotsSetupCount() const { return slotsSetupCount_; }

    Color color{1, 1, 1, 1};

  private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    int bonesSetupCount_ = 0;
    int slotsSetupCount_ = 0;
};

}  // namespace engine
