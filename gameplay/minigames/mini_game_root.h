#pragma once
// MiniGameRoot: the popup a puzzle lives in. At creation it finds the puzzle
// under its child "Game" and, with hideOnAwake, hides itself. A tap on its
// background hides it; so does the solve of its puzzle (after unlockDelay)
// with hideOnGameUnlock. Show plays the show tweens (a trigger) and
// activates it; Hide plays the hide tweens and deactivates it after
// hideDelay.
//
// MiniGameEntry: the tappable object that shows its popup. With
// hideIfGameUnlocked it goes inactive once the popup's puzzle is solved (at
// its first frame when solved before).
//
// MiniGameButton: a puzzle's button. A tap runs onClick (the owning puzzle
// subscribes in code) and plays "Normal_Button_Electronic"; a press scales it
// to 0.9 over 0.2 s and the release back to 1.

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "framework/trigger/trigger_object.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class MiniGameRoot : public VyrGame::BaseObject {
  public:
    engine::Ref<Clickable> background;
    float hideDelay = 0.0f;
    engine::Ref<VyrGame::TriggerObject> onShowTweener;
    engine::Ref<VyrGame::TriggerObject> onHideTweener;
    bool hideOnAwake = true;
    bool hideOnGameUnlock = true;
    float unlockDelay = 0.0f;
    engine::Ref<MiniGame> miniGame;

    void Show();
    void Hide();
    bool IsActive() const;

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnBackground(const engine::PointerEventData&) { Hide(); }
    void OnUnlock(const engine::Any& id);
    engine::Delegate<engine::PointerEventData> _onBackground;
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
    bool _unlockListening = false;
};

class MiniGameEntry : public Clickable {
  public:
    engine::Ref<MiniGameRoot> miniGameRoot;
    bool hideIfGameUnlocked = false;

    void ShowGame();

  protected:
    void OnStart() override;
    void OnDestroyed() override;
    void OnClick() override;

  private:
    void OnUnlock(const engine::Any& id);
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

class MiniGameButton : public Clickable {
  public:
    engine::Delegate<> onClick;

  protected:
    void OnClick() override;
    void OnClickDown() override;
    void OnClickUp() override;
};

}  // namespace Brinmor4
