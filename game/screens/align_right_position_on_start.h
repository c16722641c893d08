#pragma once
// Before its first frame, shifts its object along x so that `rightPoint`
// lies on the screen's right edge (seen through the scene camera; a camera
// that draws only the middle of the screen gives its own right edge) — unless
// the canvas matches the screen height and the screen is at least the
// design width (2340 pixels) wide, when the authored place already fits.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

class AlignRightPositionOnStart : public VyrGame::BaseObject {
  public:
    static constexpr int kDesignWidth = 2340;

    engine::Ref<engine::Transform> rightPoint;

  protected:
    void OnStart() override;
};

}  // namespace Brinmor4
