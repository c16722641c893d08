#pragma once
// Three tap puzzles:
//
//   MGOrderClick  six push buttons (OrderClickObj) that stay down once
//                 pressed; after the sixth press the order is checked: right,
//                 every button stays down and locked and the puzzle unlocks;
//                 wrong, all pop up again (with a shake) and the sequence
//                 empties. Nothing is saved.
//   MGSeed        seeds (SeedObj) that open and close on a tap; solved when
//                 each is in its correct state. In round "2" a tap also flips
//                 the tapped seed's listed neighbours. A reset button closes
//                 every seed. The states are saved as a JSON array of
//                 booleans.
//   MGWire        a row of wires (Wire), on or off, moved by three buttons:
//                 left shifts every state toward the first (the first goes
//                 last), right the other way, centre flips the second to
//                 fourth. Solved when all are on; round "2" starts with the
//                 second and fourth on. Nothing is saved.

#include <map>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/minigames/mini_game_root.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class OrderClickObj : public Clickable {
  public:
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;
    std::string id;
    engine::DelegateList<std::string> OnValueChange;

    bool isUnlocked = false;
    bool isGameUnlocked = false;

    // Down and locked to `value`, shown.
    void ShowState(bool value);

  protected:
    void OnClick() override;

  private:
    void Show();
    bool _inited = false;
};

struct OrderItemInfo {
    engine::Ref<OrderClickObj> numObj;
    int correctValue = 1;
};

class MGOrderClick : public MiniGame {
  public:
    std::string audioID;
    std::vector<OrderItemInfo> items;

    std::vector<std::string> orderList = std::vector<std::string>(6);
    int counter = 0;
    bool isGameUnlocked = false;

    bool CanUnlock() override;

  protected:
    void OnInit() override;
    void OnLeave() override;
    void OnEnabled() override;

  private:
    void OnPress(const std::string& id);
    void ResetAll(bool solved);
    void Subscribe();
    void Unsubscribe();
    bool _initialized = false;
    bool _listening = false;
};

class SeedObj : public Clickable {
  public:
    std::string name;
    engine::Ref<engine::SpriteRenderer> icon;
    engine::DelegateList<std::string> OnValueChange;
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    bool opened = false;

    bool value() const { return opened; }
    void Init(bool value);
    void ChangeState();
    void OnReset();

  protected:
    void OnClick() override;

  private:
    void Show();
};

struct SeedItemInfo {
    engine::Ref<SeedObj> seedObj;
    bool correctValue = false;
    std::vector<std::string> otherAffected;
};

class MGSeed : public MiniGame {
  public:
    engine::Ref<MiniGameButton> resetBtn;
    std::string audioID;
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    std::vector<SeedItemInfo> items;
    std::string SaveKey;

    bool CanUnlock() override;
    bool IsInitialized() const { return _initialized; }

  protected:
    void OnInit() override;
    void OnLeave() override;
    void OnEnabled() override;

  private:
    void OnSeed(const std::string& name);
    void OnResetButton();
    void Subscribe();
    void Unsubscribe();
    void Restore(const std::string& content);
    std::string SaveContent() const;

    std::map<std::string, std::size_t> itemDic;
    std::string _round;
    bool _initialized = false;
    bool _listening = false;
};

class Wire : public VyrGame::BaseObject {
  public:
    std::vector<engine::Ref<engine::SceneObject>> wire;
    int curState = 1;

    // Animates to `state` (1 on, 0 off) when it differs from the current one.
    void Switch(int state);

  protected:
    void OnAwake() override;

  private:
    std::vector<engine::Vector3> originPos;
};

class MGWire : public MiniGame {
  public:
    engine::Ref<MiniGameButton> leftBtn;
    engine::Ref<MiniGameButton> centerBtn;
    engine::Ref<MiniGameButton> rightBtn;
    std::vector<engine::Ref<Wire>> wires;
    std::vector<int> wireState;

    bool CanUnlock() override;
    bool IsInitialized() const { return _initialized; }

    // The three moves on a row of states (exposed for their rules).
    static std::vector<int> ShiftLeft(std::vector<int> states);
    static std::vector<int> ShiftRight(std::vector<int> states);
    static std::vector<int> FlipCentre(std::vector<int> states);

  protected:
    void OnStart() override;
    void OnDisabled() override;
    void OnEnabled() override;

  private:
    void OnLeft();
    void OnCenter();
    void OnRight();
    void Apply();
    void Subscribe();
    void Unsubscribe();
    bool _initialized = false;
};

}  // namespace Brinmor4
