#pragma once
// The push-box puzzle: a board of 4 rows by 5 columns. Pushers shove the line
// of pieces and boxes in front of them one cell along their facing; emitters
// make a new box in the cell in front of them, shoving what lies there. When
// the line ahead is full to the edge, the search turns round and the acting
// piece and the line behind it move back instead. Solved when all 20 cells
// are occupied. A reset button puts every piece back and removes the made
// boxes (only once an emitter was pressed since the board was made). Round
// "2" starts from its own layout. Nothing is saved.
//
// Grid coordinates are (row, column) vectors, row 0 at the top.

#include <array>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/minigames/mini_game_root.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class MapPushBox {
  public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 5;
    using Grid = std::array<std::array<int, kColumns>, kRows>;

    static MapPushBox& Instance();

    engine::Vector2 gridSize;
    engine::Vector2 originPoint;
    Grid originMap{};
    Grid map{};
    bool HaveData = false;

    engine::Vector2 UpdatedGrid() const { return updatedGrid; }
    void SetUpdatedGrid(engine::Vector2 g) { updatedGrid = g; }
    engine::Vector2 BoxDirection() const { return boxDirection; }
    engine::Vector2 MovePoint() const { return movePoint; }

    void InitMap();
    void NewMap();
    engine::Vector3 GetPostion(engine::Vector2 coord) const;
    static engine::Vector3 GetRotation(engine::Vector2 direction);
    void UpdateMap(engine::Vector2 coord, int value);
    const Grid& GetMap() const { return map; }
    bool IsGridEmpty(engine::Vector2 coord) const;
    // On the board and empty.
    bool CanMoveToGrid(engine::Vector2 coord) const;
    static bool IsOnBoard(engine::Vector2 coord);
    // The empty cell a shove from UpdatedGrid along `direction` fills, or
    // (-1, -1) when there is none.
    engine::Vector2 GetMovePoint(engine::Vector2 direction);

  private:
    engine::Vector2 updatedGrid;
    engine::Vector2 boxDirection;
    engine::Vector2 movePoint;
};

class BoxObj : public Clickable {
  public:
    engine::DelegateList<> onClick;
    MapPushBox* mapp10 = nullptr;
    bool isEmitter = false;
    std::string audioID;
    engine::Vector2 direction;
    engine::Vector2 originGridCoord;
    engine::Vector2 gridCoord;

    void Init();
    void OnReset();

  protected:
    void OnClick() override;
    void OnClickDown() override;
    void OnClickUp() override;
    virtual void OnPieceClick() {}
    virtual void OnPieceDown() {}
    virtual void OnPieceUp() {}
};

class Pusher : public BoxObj {
  protected:
    void OnPieceClick() override;
    void OnPieceDown() override;
    void OnPieceUp() override;
};

class Emitter : public BoxObj {
  protected:
    void OnPieceClick() override;
    void OnPieceDown() override;
    void OnPieceUp() override;
};

class MGPushBox : public MiniGame {
  public:
    engine::Ref<MiniGameButton> resetBtn;
    engine::Ref<engine::SceneObject> ballTemplate;

    MapPushBox* mapp10 = nullptr;
    bool moveEnd = true;

    bool CanUnlock() override;
    bool IsInitialized() const { return _initialized; }
    engine::Transform* BallRoot() const { return ballRoot.get(); }
    BoxObj* BoxAt(engine::Vector2 coord) const;

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnEnabled() override;

  private:
    void Init();
    void OnReset();
    void CreateBox();
    void PushBox();
    engine::Vector2 MoveBox();
    void CreateBlueBox(engine::Vector2 s);
    void Move(BoxObj* box, engine::Vector2 to, bool scale);
    void MoveComplete(BoxObj* box, engine::Vector2 to);
    void SetBox(engine::Vector2 coord, BoxObj* box);
    void WirePieces(bool on);

    engine::Ref<engine::Transform> ballRoot;
    std::array<std::array<engine::Ref<BoxObj>, MapPushBox::kColumns>, MapPushBox::kRows> boxes;
    std::vector<engine::Ref<BoxObj>> boxesList;
    bool _initialized = false;
    bool _wired = false;
};

}  // namespace Brinmor4
