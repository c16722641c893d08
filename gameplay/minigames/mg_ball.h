#pragma once
// MGBall: a red ball runs in a straight line through a walled field of three
// chambers. Baffles turn it by a right angle (+1 swaps its direction's
// components, -1 swaps and negates them) once per pass through their range;
// walls send it back, then are not tested for four fixed steps of game
// time; blue dots it passes over are collected. Solved when the ball comes
// near the goal with every dot collected. The player turns the yellow
// baffles before pressing start; at the start the baffles that are not
// modifiable turn black (fixed) until the reset. The baffles' directions are
// saved under the puzzle's id ([1,-1,1]); an entry other than +1 or -1, or a
// missing one, keeps the scene's direction.
//
// RedObj moves on the fixed step (position += direction * speed * step) and
// then runs onUpdate, which is the puzzle's rule step.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/reflect/field_table.h"
#include "framework/core/base_object.h"
#include "framework/input/vyr_ui_input.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/minigames/mini_game_root.h"

namespace Brinmor4 {

class BaffleObj : public VyrGame::VyrUIInput {
  public:
    enum class BaffleState { Yellow = 0, Black = 1 };

    engine::Ref<engine::SpriteRenderer> _icon;
    // 0 the black (fixed) picture, 1 the yellow (turnable) one.
    std::vector<engine::AssetRef<engine::Sprite>> _sprites;
    int direction = 1;
    bool modifiable = true;
    int defaultDir = 1;
    BaffleState baffleState = BaffleState::Yellow;

    int value() const { return direction; }
    void Init(int dir);
    void ChangeDirection();
    // Shows the picture of the state (named apart from the engine's
    // per-frame update hook).
    void ShowState();
    void OnGameStart();
    void OnReset();

    void OnPointerClick(engine::PointerEventData& e) override;

  private:
    void Turn();
};

class BlueObj : public VyrGame::BaseObject {
  public:
    void OnGet();
    void OnReset();
};

class RedObj : public engine::Component {
  public:
    engine::DelegateList<> onUpdate;
    float speed = 1.0f;
    engine::Vector2 direction{1.0f, 0.0f};
    bool isGameStart = false;
    engine::Vector3 originPos;
    engine::Ref<engine::SpriteRenderer> bg;

    void OnGameStart();
    void OnReset();
    void FadeOut();
    // One step of the motion (the fixed update), exposed for measuring.
    void Advance(float step);

  protected:
    void OnFirstFrame() override;
    void OnFixedUpdate() override;
};

class MGBall : public MiniGame {
  public:
    std::string audioID;
    engine::Ref<MiniGameButton> startBtn;
    engine::Ref<MiniGameButton> resetBtn;
    std::vector<engine::Ref<BaffleObj>> baffleObjs;

    bool CanUnlock() override;
    bool IsOutOfEdge(const engine::Vector3& pos) const;

    engine::Ref<RedObj> redObj;
    std::vector<engine::Ref<BlueObj>> blueObjs;
    std::vector<bool> isClear;
    bool isRedToCheckEdge = true;
    int curBaffle = -1;
    std::string SaveKey;

    void OnGameStart();
    void OnReset();
    void OnRedUpdate();

  protected:
    void OnInit() override;
    void OnUnlock() override;
    void OnLeave() override;
    void OnEnabled() override;

  private:
    void Init();
    void LoadSaveData();
    void OnLoadSaveData(const std::string& content);
    std::string GetSaveContent() const;
    void SaveInput();
    void SetRedToCheckEdge();
    void Subscribe();
    void Unsubscribe();

    std::vector<engine::Vector3> bafflesPos;
    std::vector<engine::Vector3> bluesPos;
    engine::Ref<engine::Transform> goal;
    // Scaled time from which the walls are tested again.
    float _edgeArmAt = 0.0f;
    engine::Delegate<> _onStart;
    engine::Delegate<> _onReset;
    engine::Delegate<> _onRed;
    bool _initialized = false;
    bool _listening = false;
};

}  // namespace Brinmor4
