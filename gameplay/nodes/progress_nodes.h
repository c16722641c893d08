#pragma once
// Tree nodes that record the player's progress:
//   PickUpProp          the prop service records `propID` as picked up (it
//                       enters the bar, "PickUpProp" is posted); success.
//   UnlockGame          tries to mark `miniGameID` solved: success when it was
//                       unlocked now; failure, storing and posting nothing,
//                       for an invalid id ("" or "None") or one solved before.
//   UnlockAchievement   unlocks `achievementID` unless the achievement service
//                       reports it unlocked already; success either way.
//   ShowTip             queues the tip `key` on the tip banner; success.
// A node whose service is not registered logs an error and fails.

#include <string>

#include "engine/bt/shared_variable.h"
#include "framework/behaviour/base_tree_action.h"

namespace Brinmor4::Nodes {

class PickUpProp : public VyrGame::BaseTreeAction {
  public:
    std::string propID;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class UnlockGame : public engine::bt::Action {
  public:
    engine::bt::SharedField<std::string> miniGameID;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class UnlockAchievement : public VyrGame::BaseTreeAction {
  public:
    std::string achievementID;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class ShowTip : public engine::bt::Action {
  public:
    std::string key;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
