#pragma once
// CloudMove: makes three to seven clouds from random templates before its
// first frame and lets them drift sideways across a band of the sky (all in
// one random direction, higher ones larger and faster). A cloud that leaves
// the band waits a moment (longer the higher it left) and re-enters at the
// other side at a new height, with a new random alpha.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

struct Cloud {
    bool moving = false;
    float duration = 0.0f;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::SpriteRenderer> renderer;
};

class CloudMove : public VyrGame::BaseObject {
  public:
    std::vector<Cloud> clouds;
    engine::Vector2 xRange{-14.0f, 14.0f};
    engine::Vector2 yRange{-1.0f, 7.0f};
    int direction = 1;
    std::vector<engine::Ref<engine::SceneObject>> cloudTemplate;

    // The size of a cloud at height y.
    static float ScaleAt(float y) { return y * 0.104f + 0.27f; }

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Brinmor4
