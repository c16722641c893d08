#pragma once
// Scene components that follow the play-through round:
//   RoundStateObject      DoExecute() shows its object exactly in its `Round`;
//   RoundStateController  when created, runs DoExecute on every
//                         RoundStateObject on its object and below, inactive
//                         ones included, in hierarchy order;
//   SetRound              each time it is enabled, sets the round to `Round`.
// Both do nothing before the login has completed.

#include <string>

#include "framework/core/base_object.h"

namespace Brinmor4 {

class RoundStateObject : public VyrGame::BaseObject {
  public:
    std::string Round = "1";
    void DoExecute();
};

class RoundStateController : public VyrGame::BaseObject {
  protected:
    void OnAwake() override;
};

}  // namespace Brinmor4

class SetRound : public VyrGame::BaseObject {
  public:
    std::string Round = "1";

  protected:
    void OnEnabled() override;
};
