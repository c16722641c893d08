#pragma once
// A navigation item with a hover marker: a hover change punches the marker's
// scale in (from 1, by 1.05 over 0.3 s) or shrinks it to 0 over 0.1 s; a
// refresh just shows the marker exactly while hovered. An optional
// VyrButtonScale follows the hover and the presses. Presses reach the
// item's own object as UI pointer events: press down sends a click and then
// a pointer down, press up a pointer up.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/ui/base_nav_item.h"
#include "framework/ui/vyr_button_scale.h"

namespace VyrGame {

class SimpleNavItem : public BaseNavItem {
  public:
    engine::Ref<engine::SceneObject> hoverItem;
    engine::Ref<VyrButtonScale> btnScale;

  protected:
    void OnHoverChangedHandle(bool justNow) override;
    void OnPressDownHandle() override;
    void OnPressUpHandle() override;
};

}  // namespace VyrGame
