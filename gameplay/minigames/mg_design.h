#pragma once
// MGDesign: a row of tiles (DragDesign) reordered by dragging a tile to a
// seam between two others; the row (MapDesign) closes up after every move
// so that each tile touches its left neighbour along its top or its bottom
// edge, whichever needs the smaller move. Solved when every tile stands in
// its correct 1-based place. The places are saved under "L_p18_1_Design"
// (["2","1","3"]: the first item's tile is second). A saved or origin list
// that is not a permutation of 1..n is logged and replaced by the origins,
// then by the item order. A row solved before it starts can no longer be
// dragged.
//
// DragDesign: a tile. Its four corners are the direct children of its child
// "vertex", sorted by the signs of their local positions (x > 0, y > 0 top
// right; x > 0, y <= 0 bottom right; x < 0, y <= 0 bottom left; any other
// top left). While dragged its sprite draws one order higher.
//
// MapDesign: the row, anchored at fixedPoint (the first tile's left edge,
// the row's y and z). A release more than yOffset above or below the row,
// or farther than insertRadius from a seam or an end, puts the tile back in
// its place, popping it in from scale 0 over 0.5 s.

#include <array>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/base_object.h"
#include "gameplay/minigames/drag_area.h"
#include "gameplay/minigames/mini_game.h"

namespace Brinmor4 {

class MapDesign;

class DragDesign : public DragArea {
  public:
    engine::Ref<MapDesign> handle;
    std::string value;
    engine::DelegateList<> OnValueChange;

    // Only stores the place; the row lays the tiles out.
    void SetValue(const std::string& val) { value = val; }
    // Corner offsets from the tile's position in world units: 0 top left,
    // 1 bottom left, 2 top right, 3 bottom right.
    const std::array<engine::Vector3, 4>& vertexPos() const { return _vertexPos; }

  protected:
    void OnAwake() override;
    void OnDragBegin() override;
    void OnDragEnd() override;

  private:
    std::array<engine::Vector3, 4> _vertexPos{};
    engine::Ref<engine::SpriteRenderer> _sorting;
};

class MapDesign : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::Transform> fixedPoint;
    float insertRadius = 0.0f;
    float yOffset = 0.0f;

    // The tiles by place; records their positions and lays the row out.
    void SetDesigns(std::vector<engine::Ref<DragDesign>> designs);
    void OnDragComplete(DragArea& target);
    void Insert(DragDesign& target);
    // The 0-based place a release at the screen point asks for.
    int GetInsertPos(const DragDesign& target, engine::Vector2 screenPoint);
    void UpdatePos();

    const std::vector<engine::Ref<DragDesign>>& designs() const { return _designs; }
    const std::vector<engine::Vector3>& originPos() const { return _originPos; }

  private:
    float ProjectZ();
    std::vector<engine::Ref<DragDesign>> _designs;
    std::vector<engine::Vector3> _originPos;
    float _projectZ = 0.0f;
};

class MGDesign : public SavableMiniGame {
  public:
    struct ItemInfo {
        engine::Ref<DragDesign> handle;
        std::string correctValue;
        std::string originValue;
    };

    engine::Ref<MapDesign> mapDesign;
    std::vector<ItemInfo> items;

    std::string SaveKey() const override { return "L_p18_1_Design"; }
    bool CanUnlock() override;

  protected:
    void OnInit() override;
    void OnDestroyed() override;
    void OnLoadSaveData(const std::string& content) override;
    std::string GetSaveContent() override;

  private:
    // The items' places when they form a permutation of 1..n.
    bool IsPermutation(const std::vector<int>& places) const;
    engine::Delegate<> _onChange;
    bool _inited = false;
};

}  // namespace Brinmor4
