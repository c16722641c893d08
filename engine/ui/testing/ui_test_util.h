#pragma once
// Helpers for the UI tests: an overlay canvas at the headless 1920x1080
// screen (one unit = one pixel, root centred at (960, 540)) and images
// placed by anchored position from the centre of their parent.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_tester.h"

namespace engine::testing {

inline Canvas* MakeOverlayCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    RectTransform* root = RectTransform::Create(name);
    Canvas* canvas = root->sceneObject().AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    root->sceneObject().AddComponent<UiHitTester>();
    canvas->ApplyScreenNow();
    return canvas;
}

inline Image* MakeImage(const std::string& name, Component& parent, Vector2 anchored, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent.transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt->sceneObject().AddComponent<Image>();
}

}  // namespace engine::testing
