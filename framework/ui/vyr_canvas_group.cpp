/*
 * Spreads one alpha over a UI subtree in two passes, skeleton colours first and then a single
 * group, and keeps the value for reading back.
 */
#include "framework/ui/vyr_canvas_group.h"

#include "engine/reflect/type_registry.h"
#include "engine/skeleton/ui_skeleton.h"
#include "engine/ui/canvas_group.h"

ENGINE_REFLECT(VyrGame::VyrCanvasGroup, "VyrGame.VyrCanvasGroup") {
    t.Base<VyrGame::BaseObject>();
    t.Field("alpha", &VyrGame::VyrCanvasGroup::alpha);
    t.Property("currentAlpha", &VyrGame::VyrCanvasGroup::Alpha, &VyrGame::VyrCanvasGroup::SetAlpha);
    t.Method("SetAlpha", &VyrGame::VyrCanvasGroup::SetAlpha);
}

namespace VyrGame {

void VyrCanvasGroup::SetAlpha(float value) {
    currentAlpha = value;
    for (engine::UISkeleton* skeleton : GetComponentsInChildren<engine::UISkeleton>(false)) {
        auto* group = skeleton->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = skeleton->sceneObject().AddComponent<engine::CanvasGroup>();
        group->SetIgnoreParentGroups(true);
        group->SetInteractable(true);
        // The alpha is set, not multiplied, so 0.5 followed by 1 brings back full opacity.
        skeleton->color = skeleton->color.WithAlpha(value);
    }
    // Has to follow the loop, which may have added the group found here. With neither a skeleton
    // nor a group in the subtree, only currentAlpha changes.
    if (auto* group = GetComponentInChildren<engine::CanvasGroup>(false)) group->SetAlpha(value);
}

}  // namespace VyrGame
