#pragma once
// Pieces the showcase scenes place where no game puzzle or story fits:
//
//   TapCountMiniGame  a puzzle solved once its MiniGameButton has been
//                     tapped `tapsToSolve` times (the count is not saved);
//   ShowcaseDarkState, ShowcaseLitState
//                     two state classes for one scene state machine (each
//                     state of a machine needs its own class);
//   ShowcaseTalker    a tappable talker that says one line of the dialogue
//                     table in a bubble at its `anchor` (its own object when
//                     none), while the player has control.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/minigames/mini_game_root.h"
#include "gameplay/scene/clickable.h"
#include "gameplay/scene/fsm.h"

namespace Brinmor4 {

class TapCountMiniGame : public MiniGame {
  public:
    engine::Ref<MiniGameButton> button;
    int tapsToSolve = 3;

    bool CanUnlock() override { return _taps >= tapsToSolve; }
    int Taps() const { return _taps; }

  protected:
    void OnInit() override;
    void OnLeave() override;
    // Shown again after a hide: answers its button again.
    void OnEnabled() override;

  private:
    void OnTap();
    int _taps = 0;
    bool _listening = false;
};

class ShowcaseDarkState : public BaseFsmStateObject {};
class ShowcaseLitState : public BaseFsmStateObject {};

class ShowcaseTalker : public Clickable {
  public:
    std::string dialogueID;
    std::string talker;
    int direction = 0;
    engine::Ref<engine::Transform> anchor;

  protected:
    void OnClick() override;
};

}  // namespace Brinmor4
