#pragma once
// MGPicture: picture tiles (DragPicture) on cells (PicturePoint): first the
// cells of the grid, then those of a tray. A tile dropped near a grid cell
// (within moveableDis of the nearest one) moves there in 0.2 s; a tile
// already there takes the dropped tile's old cell. In round "1" a tray tile
// may only move to an empty grid cell; in round "2" it swaps like the rest.
// A tile never drops into the tray. Tiles that come from a prop wait hidden
// until that prop is used on the puzzle: then the tile appears under the
// pointer and slides into the nearest free grid cell, and the input is
// saved at once. Solved when every tile lies on one of its correct cells.
// The cells are saved by name, per round: "L_13_1_Picture", and
// "L_13_1_Picture_On2" in round "2".
//
// Data errors are logged and leave things as they are: a cell name no cell
// has leaves the tile where the scene put it; a prop tile with no free grid
// cell goes back to its own cell.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "gameplay/minigames/drag_area.h"
#include "gameplay/minigames/mini_game.h"

namespace Brinmor4 {

class PicturePoint;

class DragPicture : public DragArea {
  public:
    engine::Ref<PicturePoint> handle;
    std::string value;
    engine::DelegateList<> OnValueChange;
    // Index of its cell in the cells, -1 for none.
    int curPosInfo = -1;

    // Ignored when empty; otherwise stored and the tile placed on that cell.
    void SetValue(const std::string& val);
    void SetToPoint(const engine::Vector3& pos);
    engine::SpriteRenderer* iconSP();

  protected:
    void OnStart() override;
    void OnDragBegin() override;
    void OnDragEnd() override;

  private:
    engine::Ref<engine::SpriteRenderer> _iconSP;
};

class PicturePoint : public VyrGame::BaseObject {
  public:
    struct PosInfo {
        std::string value;
        bool outside = false;
        engine::Ref<engine::Transform> transform;
        bool empty = true;
    };

    int insideGridCount = 0;
    float moveableDis = 0.5f;

    void Init();
    bool IsBuilt() const { return _built; }
    const std::vector<PosInfo>& infos() const { return _infos; }

    void OnDragComplete(DragArea& target);
    void AdsorbAndSetValue(DragPicture& target);
    void AdsorbToValue(DragPicture& target, const std::string& value);
    void AdsorbToPoint(DragPicture& target, const engine::Vector3& pos);
    // The nearest empty grid cell (earlier on a tie), -1 when none.
    int GetMostClosedEmptyValue(const engine::Vector3& pos) const;

  protected:
    void OnStart() override;

  private:
    int GridCount() const;
    void MoveTo(DragPicture& tile, int cell);
    std::vector<PosInfo> _infos;
    std::vector<engine::Ref<DragPicture>> _dragPictures;
    bool _built = false;
};

class MGPicture : public SavableMiniGame {
  public:
    struct ItemInfo {
        engine::Ref<DragPicture> handle;
        std::vector<std::string> correctValue;
        std::string originValue;
        std::string propID;
    };

    std::vector<ItemInfo> items;

    std::string SaveKey() const override;
    bool CanUnlock() override;

  protected:
    void OnInit() override;
    void OnDestroyed() override;
    void OnLoadSaveData(const std::string& content) override;
    std::string GetSaveContent() override;

  private:
    void OnUseProp(const engine::Any& args);
    static void ShowTile(DragPicture& tile, bool shown);
    engine::Delegate<> _onChange;
    VyrGame::EventHandle<engine::Any> _onUseProp;
    bool _isInitialized = false;
};

}  // namespace Brinmor4
