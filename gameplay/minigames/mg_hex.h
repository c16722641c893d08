#pragma once
// MGHex: tiles on a board of slots. Some tiles point at a neighbour slot and
// give its tile `blueCount` balls; some need `blackCount` balls and show a
// row of ball images filling up (a red mask when over-filled). A tap on a
// movable tile selects it, a second tap on the same slot deselects it, a tap
// on any other slot while one is selected swaps the two tiles (a fixed `bg`
// tile can only be the second of a swap). After each swap, when the first
// tile has arrived (0.3 s), every count is made again: a 2D ray of length 2
// on the layer "MiniGame" from each giving tile's dirPoint, away from its
// slot, gives the balls to the slot it hits first (not its own). Solved when
// every tile holds what it needs: an over-filled tile counts as filled, a
// tile needing none must receive none. Nothing is saved.
//
// The tiles of a swap move to the resting places of their new slots, taken
// when the puzzle starts, so a swap made while tiles are still moving never
// leaves a tile between slots. A popup hidden during a move stops it; when
// shown again every tile is put at rest in its slot and the board is counted.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sched/routine.h"
#include "framework/core/base_object.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class HexGrid : public VyrGame::BaseObject {
  public:
    bool bg = false;
    // 0 a filled ball, 1 an empty one.
    std::vector<engine::AssetRef<engine::Sprite>> ballSprite;
    std::vector<engine::Ref<engine::SpriteRenderer>> black;
    engine::Ref<engine::Transform> dirPoint;
    engine::Ref<engine::SpriteRenderer> redMask;
    engine::Ref<engine::SpriteRenderer> whiteMask;
    int blueCount = 0;
    int blackCount = 0;
    int filledCount = 0;
    int preFilledCount = 0;

    engine::Vector3 DirPoint() const;
    bool IsFilled() const { return filledCount == blackCount; }
    void ColorHint(bool hint);
    void UpdateBall();
};

class GridHint : public Clickable {
  public:
    engine::Ref<HexGrid> grid;
    engine::Ref<engine::SpriteRenderer> grayMask;
    engine::DelegateList<GridHint*> OnValueChange;

    void Exchange(GridHint& other) { std::swap(grid, other.grid); }

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

  protected:
    void OnClick() override;
};

class MGHex : public MiniGame {
  public:
    std::string audioID;

    bool CanUnlock() override;
    // Every count made again, then the solved check.
    void MoveComplete();

    const std::vector<engine::Ref<GridHint>>& grids() const { return _grids; }
    GridHint* gridOne() const { return _gridOne.get(); }
    int counter() const { return _counter; }

  protected:
    void OnInit() override;
    // Shown again: a move cut short by the hide is finished and counted.
    void OnEnabled() override;
    void OnDestroyed() override;

  private:
    void OnSelect(GridHint* slot);
    engine::Routine SwapMove(engine::Ref<HexGrid> from, engine::Vector3 fromTo, engine::Ref<HexGrid> to,
                             engine::Vector3 toTo);
    engine::Vector3 RestOf(const GridHint* slot) const;

    std::vector<engine::Ref<GridHint>> _grids;
    std::vector<engine::Vector3> _rest;
    engine::Ref<GridHint> _gridOne;
    int _counter = 0;
    engine::Delegate<GridHint*> _onSelect;
    bool _initialized = false;
};

}  // namespace Brinmor4
