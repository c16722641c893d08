#pragma once
// DialogueController: holds the tree of one dialogue. Trigger() starts it
// unless it is running; any minigame unlock stops it while it runs (a solved
// puzzle interrupts the talk).

#include "engine/core/ref.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace engine::bt {
class TreeComponent;
}

namespace Brinmor4 {

class DialogueController : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::bt::TreeComponent> behaviorTree;

    void Trigger();

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnUnlock(const engine::Any&);
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

}  // namespace Brinmor4
