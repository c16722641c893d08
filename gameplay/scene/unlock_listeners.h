#pragma once
// Components that react to solved minigames.
//   DestoryIfGameUnlocked  with `destroy`, its object is destroyed once
//                          `miniGame` is solved: before the first frame when
//                          solved on an earlier visit, else at the unlock.
//   UnlockGameWhenEnable   with `unlock`, each enabling marks every id of
//                          `unlockMiniGame` solved (posting each again), or,
//                          with an empty list, the id of the first MiniGame on
//                          its object or its active children.

#include <string>
#include <vector>

#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

class DestoryIfGameUnlocked : public VyrGame::BaseObject {
  public:
    std::string miniGame;
    bool destroy = false;

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void Check();
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

class UnlockGameWhenEnable : public VyrGame::BaseObject {
  public:
    bool unlock = false;
    std::vector<std::string> unlockMiniGame;

  protected:
    void OnEnabled() override;
};

}  // namespace Brinmor4
