#pragma once
// A button that shows its state by showing one of four child objects:
// normalObject for Normal, hoverObject for Hover (normalObject when unset),
// pressObject for Pressed (no fallback: without it the previous object
// stays), disableObject for Disabled (normalObject when unset). Every set
// object is activated when it is the one to show and deactivated when not.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/ui/base_vyr_ui_button.h"

namespace VyrGame {

class VyrUIAdvanceButton : public BaseVyrUIButton {
  public:
    engine::Ref<engine::SceneObject> normalObject;
    engine::Ref<engine::SceneObject> hoverObject;
    engine::Ref<engine::SceneObject> pressObject;
    engine::Ref<engine::SceneObject> disableObject;

  protected:
    void OnSetStateHandle(State state, bool immediate) override;
};

}  // namespace VyrGame
