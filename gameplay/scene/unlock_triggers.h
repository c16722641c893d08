#pragma once
// Triggers tied to solved minigames.
//   MiniGameUnlockTrigger  while enabled, an "OnMiniGameUnlock" of its
//                          `miniGameID` turns `triggers` (a BehaviorTrigger)
//                          on; an empty id is logged before the first frame
//                          ("请设置正确的 MiniGameID") and never fires.
//   UnlockMiniGameTrigger  at every TurnOn marks `miniGameID` solved and
//                          posts "OnMiniGameUnlock" (also when solved
//                          before); nothing for an empty or "None" id.

#include <string>

#include "engine/core/ref.h"
#include "framework/core/event_center.h"
#include "framework/trigger/trigger_object.h"

namespace Brinmor4 {

class BehaviorTrigger;

class MiniGameUnlockTrigger : public VyrGame::TriggerObject {
  public:
    std::string miniGameID;
    engine::Ref<BehaviorTrigger> triggers;

  protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void OnUnlock(const engine::Any& id);
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

class UnlockMiniGameTrigger : public VyrGame::TriggerObject {
  public:
    std::string miniGameID;
    UnlockMiniGameTrigger();
    void TurnOnHandle() override;
};

}  // namespace Brinmor4
