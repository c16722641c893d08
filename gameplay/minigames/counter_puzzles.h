#pragma once
// The counter puzzles: a row of tappable pieces, each stepping forward by one
// on every tap and wrapping to its first position after its last; solved
// when every piece stands at its correct (1-based) position, compared as
// text.
//
//   MGNumClick      NumClickObj shows one image of the puzzle's list;
//   MGGraphNumClick GraphNumObj shows position p as p + 1 copies of one icon;
//   MGTele          TeleObj turns a dial 45 degrees a step; the puzzle also
//                   needs "L_p17_1_Game" solved and checks itself 0.5 s
//                   after it starts;
//   P17NumMgr       P17NumObj changes its image with a fade, ignoring taps
//                   meanwhile; four digits lie under covers that lift once
//                   four other ids are solved (the lifted covers are saved).
//
// Pieces ignore taps while the player has no control. The input is saved
// under the puzzle's id: the 0-based counters (and for P17NumMgr then the
// covers' flags "True"/"False").

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

// The common part of the counter pieces.
class CounterObj : public Clickable {
  public:
    int numLitmit = 10;
    int counter = 0;
    engine::DelegateList<> OnValueChange;

    int value() const { return counter + 1; }
    // Sets the position and shows it at once, without sound or callback.
    void ShowState(int v);

  protected:
    void OnClick() override;
    virtual bool CanTap() const;
    // Shows `counter`, wrapping it to 0 at numLitmit.
    virtual void ShowNow() = 0;
    // Shows the position a tap reached (ShowNow unless the piece animates).
    virtual void ShowTapped() { ShowNow(); }
};

class NumClickObj : public CounterObj {
  public:
    engine::Ref<engine::SpriteRenderer> icon;
    std::vector<engine::AssetRef<engine::Sprite>> sprites;

  protected:
    void ShowNow() override;
};

class GraphNumObj : public CounterObj {
  public:
    engine::Ref<engine::Transform> iconsRoot;
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;
    engine::AssetRef<engine::Sprite> sprite;

    // Every sprite renderer on an active object under iconsRoot (itself
    // included), in hierarchy order; all marked as showing nothing.
    void CollectIcons();

  protected:
    void ShowNow() override;

  private:
    std::vector<bool> _shown;
};

class TeleObj : public CounterObj {
  public:
    // The dial that turns (the piece itself when empty).
    engine::Ref<engine::Transform> dial;

  protected:
    void ShowNow() override;
};

class P17NumObj : public CounterObj {
  public:
    engine::Ref<engine::SpriteRenderer> icon;
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    bool IsBusy() const { return _busy; }

  protected:
    bool CanTap() const override;
    void ShowNow() override;
    void ShowTapped() override;

  private:
    void ShowImage();
    bool _busy = false;
};

struct CounterItemInfo {
    engine::Ref<CounterObj> numObj;
    std::string correctValue;
    // P17NumMgr: the digit's cover is gone (saved).
    bool isCoverHid = false;
};

// The shared puzzle side: subscribing, the change handler, the solved check
// and the saved counters.
class CounterMiniGame : public MiniGame {
  public:
    std::string audioID;
    std::vector<CounterItemInfo> items;
    std::string SaveKey;

    bool CanUnlock() override;
    bool IsInitialized() const { return _initialized; }

  protected:
    void OnInit() override;
    void OnLeave() override;
    void OnEnabled() override;
    // Hands the images to the pieces before they are restored.
    virtual void PreparePieces() {}
    virtual void AfterRestore() {}
    virtual void Restore(const std::string& content);
    virtual std::string SaveContent() const;

    void Subscribe();
    void Unsubscribe();
    void OnPieceChanged();

    bool _initialized = false;
    bool _listening = false;
};

class MGNumClick : public CounterMiniGame {
  public:
    std::vector<engine::AssetRef<engine::Sprite>> sprites;

  protected:
    void PreparePieces() override;
};

class MGGraphNumClick : public CounterMiniGame {
  public:
    engine::AssetRef<engine::Sprite> sprite;

  protected:
    void PreparePieces() override;
};

class MGTele : public CounterMiniGame {
  public:
    bool CanUnlock() override;
    // The delayed self-check after the start.
    void CheckLater() { CheckCanUnlock(); }

  protected:
    void AfterRestore() override;
};

class P17NumMgr : public CounterMiniGame {
  public:
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    std::vector<engine::Ref<engine::SceneObject>> numGos;
    std::vector<engine::Ref<engine::SpriteRenderer>> coverSR;

  protected:
    void PreparePieces() override;
    void AfterRestore() override;
    void Restore(const std::string& content) override;
    std::string SaveContent() const override;
};

}  // namespace Brinmor4
