/*
 * Keeps the link between a cell and its item, which is stored on both sides as inItem and owner. A
 * drop goes through DragEnd to MoveIn, which frees the old cell, claims the new one and positions
 * the item. A refused drop restores the position saved by DragBegin and leaves the links alone.
 */
#include "devtools/samples/drag_area_sample.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT_ENUM(VyrGame::DragAreaSample::AreaType, "VyrGame.DragAreaSample.AreaType") {
    t.Value("AirPort", VyrGame::DragAreaSample::AreaType::AirPort);
    t.Value("Forbidden", VyrGame::DragAreaSample::AreaType::Forbidden);
}

ENGINE_REFLECT(VyrGame::DragAreaSample, "VyrGame.DragAreaSample") {
    t.Base<VyrGame::BaseObject>();
    t.Field("areaType", &VyrGame::DragAreaSample::areaType);
    t.Field("textMesh", &VyrGame::DragAreaSample::textMesh);
    t.Field("putAnchor", &VyrGame::DragAreaSample::putAnchor);
}

ENGINE_REFLECT(VyrGame::DragItemSample, "VyrGame.DragItemSample") {
    t.Base<VyrGame::VyrDragAndDrop>();
}

namespace VyrGame {

void DragAreaSample::UpdateProperty() {
    if (textMesh) textMesh->SetText(areaType == AreaType::Forbidden ? "禁停区" : "飞机场");
}

bool DragAreaSample::MoveIn(DragItemSample& item) {
    if (!IsAllowIn()) return false;
    // Comes before the new links are set, because leaving the old cell clears the item's owner.
    item.OwnerMoveOut();
    inItem = engine::Ref<DragItemSample>(&item);
    item.SetOwner(*this);
    return true;
}

void DragAreaSample::MoveOut() {
    // The item's link is cleared first, while inItem still leads to it.
    if (inItem) inItem->owner = {};
    inItem = {};
}

void DragItemSample::SetOwner(DragAreaSample& area) {
    owner = engine::Ref<DragAreaSample>(&area);
    engine::Vector3 position = area.putAnchor ? area.putAnchor->position() : area.transform().position();
    position.z = 0.0f;
    transform().SetPosition(position);
}

void DragItemSample::OwnerMoveOut() {
    if (!owner) return;
    owner->MoveOut();
    owner = {};
}

void DragItemSample::ResetPos() { transform().SetPosition(cachePos); }

void DragItemSample::DragBegin(engine::SceneObject* from) {
    VyrDragAndDrop::DragBegin(from);
    // Saved on every drag, so a refused drop returns to the latest resting place.
    cachePos = transform().position();
}

void DragItemSample::DragEnd(engine::SceneObject* from, engine::SceneObject* to) {
    VyrDragAndDrop::DragEnd(from, to);
    DragAreaSample* area = to != nullptr ? to->GetComponent<DragAreaSample>() : nullptr;
    // An item dropped on its own cell finds it occupied and takes the reset path, which puts it
    // back there.
    if (area != nullptr && area->IsAllowIn())
        area->MoveIn(*this);
    else
        ResetPos();
}

}  // namespace VyrGame
