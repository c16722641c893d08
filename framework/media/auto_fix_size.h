#pragma once
// Fits a text box to its text: the preferred width while that stays within
// originWidth, otherwise originWidth with the height following the wrapped
// text, and (maxWidth, maxHeight) once the wrapped text grows above
// maxHeight. The localized label calls FixSize after changing its text.
// The fitter's vertical fit is set to the preferred size at creation.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/size_fitter.h"

namespace VyrGame {

class AutoFixSize : public engine::Component {
  public:
    engine::Ref<engine::MeshText> meshText;
    engine::Ref<engine::SizeFitter> fitter;
    float originWidth = 0.0f;
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;

    // Without a fitter nothing changes (logged).
    void FixSize();

  protected:
    void OnCreate() override;

  private:
    void Layout();

    engine::Ref<engine::RectTransform> rect;
};

}  // namespace VyrGame
