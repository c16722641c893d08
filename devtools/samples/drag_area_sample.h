#pragma once
// The drag-and-drop board demo. DragAreaSample is one cell of the board,
// an airport that takes one item or a no-parking cell that takes none;
// DragItemSample is an item the player drags between cells. An item
// dropped anywhere but on a free airport goes back to where its drag began.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/mesh_text.h"
#include "framework/core/base_object.h"
#include "framework/input/vyr_drag_and_drop.h"

namespace VyrGame {

class DragItemSample;

class DragAreaSample : public BaseObject {
public:
    enum class AreaType : int { AirPort = 0, Forbidden = 1 };

    AreaType areaType = AreaType::AirPort;
    engine::Ref<engine::MeshText> textMesh;
    engine::Ref<engine::Transform> putAnchor;
    engine::Ref<DragItemSample> inItem;

    // The label: "禁停区" for Forbidden, "飞机场" for AirPort.
    void UpdateProperty();
    bool IsEmpty() const { return !inItem; }
    bool IsAllowIn() const { return areaType != AreaType::Forbidden && IsEmpty(); }
    // Only when allowed: the item leaves its previous cell and parks here.
    bool MoveIn(DragItemSample& item);
    void MoveOut();

protected:
    void OnAwake() override { UpdateProperty(); }
};

class DragItemSample : public VyrDragAndDrop {
public:
    engine::Vector3 cachePos;
    engine::Ref<DragAreaSample> owner;

    // owner = area; the item moves to the area's anchor (or the area) at z 0.
    void SetOwner(DragAreaSample& area);
    void OwnerMoveOut();
    void ResetPos();

    void DragBegin(engine::SceneObject* from) override;
    void DragEnd(engine::SceneObject* from, engine::SceneObject* to) override;
};

}  // namespace VyrGame
