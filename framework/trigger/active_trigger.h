#pragma once
// ActiveTrigger: shows or hides a scene object. The target's active flag
// becomes true exactly when the requested state equals `show`, so with
// `show` false the on action hides the target and the off action shows it.
// An empty target means the trigger's own object. Both repeat flags are set
// at creation, so every switch is carried out.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class ActiveTrigger : public TriggerObject {
  public:
    bool show = true;
    engine::Ref<engine::SceneObject> target;

    void TurnOnHandle() override;
    void TurnOffHandle() override;
    virtual void SetShow(bool isShow);

  protected:
    void OnAwake() override;
};

}  // namespace VyrGame
