#pragma once
// The one-stroke grid demo: draw one path through the empty cells of a grid
// by pressing and dragging. The path starts at the cell typed full; a
// press or a drag over an empty cell next to the path's end adds it, over a
// cell already on the path cuts the path back to it. Disabled cells never
// join. A white line joins the path's cells. There is no completion check.
//
// StateF0A is one cell, ItemListF0A the grid that types its cells from a
// configuration, GameF0A the game over a list of configurations, and
// DragAreaF0A the input area that hands it world positions.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"
#include "framework/effect/draw_line.h"
#include "framework/input/vyr_drag_area.h"
#include "framework/layout/vyr_instance_list.h"
#include "framework/layout/vyr_point2.h"

namespace VyrGame {

class StateF0A : public BaseObject {
  public:
    enum class ItemType : int { empty = 0, disable = 1, full = 2 };

    engine::Ref<engine::SceneObject> child;
    ItemType itemType = ItemType::empty;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> lightItem;
    VyrPoint2 currentIndex;

    // empty: the background alone; full: background and light; disable:
    // neither.
    void ChangeType(ItemType type);
    bool IsFull() const { return itemType == ItemType::full; }
};

class ItemListF0A : public VyrInstanceList<StateF0A> {
  public:
    std::vector<StateF0A::ItemType> itemTypes;
    engine::Ref<StateF0A> headItem;
    int index = 0;
    int emptyCount = 0;

    // The cell's state, or none outside the grid.
    StateF0A* GetSelctItem(VyrPoint2 cell) const { return GetSceneObject(cell); }
    StateF0A* HeadItem() const { return headItem.get(); }
    int EmptyCount() const { return emptyCount; }

    void SetSceneObject(engine::SceneObject* obj, int x, int y) override;

  protected:
    void ReadyCreat() override;
};

class DragAreaF0A;

class GameF0A : public BaseObject {
  public:
    struct Cfg {
        std::vector<StateF0A::ItemType> itemTypes;
    };

    std::vector<Cfg> cfgs;
    engine::Ref<DrawLine> drawLine;
    engine::Ref<ItemListF0A> itemList;
    engine::Ref<DragAreaF0A> dragArea;
    int gameIndex = 0;
    Cfg selectCfg;
    // The path, head first.
    std::vector<engine::Ref<StateF0A>> currentItems;
    bool isDraging = false;

    // Empties the path, types and rebuilds the grid, and starts the path at
    // the head cell.
    void UpdateCfg(const Cfg& cfg);
    // The configuration of gameIndex again.
    void UpdateCfg();

    void OnPress(const engine::Vector3& position) { StepAt(position); }
    void DragBegin(const engine::Vector3& position) { (void)position; }
    void DragMove(const engine::Vector3& position) { StepAt(position); }
    void DragEnd(const engine::Vector3& position) { (void)position; }

  protected:
    void OnStart() override;

  private:
    void StepAt(const engine::Vector3& position);
    void CutBack(StateF0A& cell);
    void Redraw();
};

class DragAreaF0A : public VyrDragArea {
  public:
    engine::Ref<GameF0A> game;

    void OnPointerDown(engine::PointerEventData& e) override;

  protected:
    void OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) override;
    void OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) override;
    void OnDragEndHandle(engine::Vector2 fingerPos) override;

  private:
    engine::Vector3 Clamped(engine::Vector2 fingerPos) const;
};

}  // namespace VyrGame
