/*
 * Swaps a renderer's sorting values on the on action and restores them on the off action, with the
 * two private fields carrying the old values between them.
 */
#include "framework/trigger/change_sorting_trigger.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void ChangeSortingTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    if (!targetRender) return;
    if (!sortingLayer.empty()) {
        // Read before the set below, since afterwards the old name is gone.
        lastLayer_ = targetRender->sortingLayerName();
        targetRender->SetSortingLayerName(sortingLayer);
    }
    if (overrideOrder) {
        lastOrder_ = targetRender->sortingOrder();
        targetRender->SetSortingOrder(sortingOrder);
    }
}

void ChangeSortingTrigger::TurnOffHandle() {
    TriggerObject::TurnOffHandle();
    if (!targetRender) return;
    // An empty remembered name means no on action has saved a layer yet, so the renderer's layer
    // is left as it is.
    if (!lastLayer_.empty()) targetRender->SetSortingLayerName(lastLayer_);
    if (overrideOrder) targetRender->SetSortingOrder(lastOrder_);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::ChangeSortingTrigger, "VyrGame.ChangeSortingTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("targetRender", &VyrGame::ChangeSortingTrigger::targetRender);
    t.Field("sortingLayer", &VyrGame::ChangeSortingTrigger::sortingLayer);
    t.Field("overrideOrder", &VyrGame::ChangeSortingTrigger::overrideOrder);
    t.Field("sortingOrder", &VyrGame::ChangeSortingTrigger::sortingOrder);
}
