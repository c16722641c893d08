#pragma once
// Condition tree nodes over the game's progress.
//   IsCounterSatisfy       failure while `count` is below `target`, success
//                          otherwise, every tick; with `savedValue` the count
//                          is read from the main store under `saveKey` at each
//                          start (the number a Counter with that key stores).
//   IsGetProp              the prop was ever picked up (still in the bar or
//                          not).
//   IsGameUnlock           the minigame is solved.
//   IsAchievementUnlocked  the achievement is unlocked, decided once at the
//                          start of each run.
//   IsOnRound              the saved play-through round equals `round`.
//   IsPlayFirstTime        the menu has not been reached yet ("PlayFirstTime"
//                          is not "FALSE").
//   IsPlayedAnim           the story animation has a play count.
//   IsGameClockCorrect     the in-game clock (drawn on first use) shows `clockTime`.
// A condition whose service is missing logs an error and fails.

#include <optional>
#include <string>

#include "engine/bt/shared_variable.h"
#include "framework/behaviour/base_tree_conditional.h"
#include "gameplay/scene/clock.h"

namespace Brinmor4::Nodes {

class IsCounterSatisfy : public engine::bt::Conditional {
  public:
    engine::bt::SharedField<int> count;
    engine::bt::SharedField<int> target;
    engine::bt::SharedField<bool> savedValue;
    engine::bt::SharedField<std::string> saveKey;

  protected:
    void OnBegin() override;
    engine::bt::TaskStatus OnTick() override;
};

class IsGetProp : public engine::bt::Conditional {
  public:
    std::string propID;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class IsGameUnlock : public engine::bt::Conditional {
  public:
    engine::bt::SharedField<std::string> miniGameID;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class IsAchievementUnlocked : public VyrGame::BaseTreeConditional {
  public:
    std::string achievementID;

  protected:
    void OnActionStart() override;
};

class IsOnRound : public engine::bt::Conditional {
  public:
    std::string round;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class IsPlayFirstTime : public engine::bt::Conditional {
  protected:
    engine::bt::TaskStatus OnTick() override;
};

class IsPlayedAnim : public engine::bt::Conditional {
  public:
    engine::bt::SharedField<std::string> animID;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

// The clock time a condition compares with (the game's clock, gameplay/scene/clock.h).
using ClockTime = Brinmor4::ClockTime;

class IsGameClockCorrect : public engine::bt::Conditional {
  public:
    ClockTime clockTime;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
