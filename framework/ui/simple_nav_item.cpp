/*
 * Turns hover and press changes of a navigation item into marker tweens, button scaling and
 * pointer events. Each handler runs the base class first, then updates the optional parts, which
 * are skipped when unset. Hover is read once after the base call, so marker and button get the
 * same value.
 */
#include "framework/ui/simple_nav_item.h"

#include "engine/core/transform.h"
#include "engine/input/event_handlers.h"
#include "engine/input/ui_event_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/transform_tweens.h"

ENGINE_REFLECT(VyrGame::SimpleNavItem, "VyrGame.SimpleNavItem") {
    t.Base<VyrGame::BaseNavItem>();
    t.Field("hoverItem", &VyrGame::SimpleNavItem::hoverItem);
    t.Field("btnScale", &VyrGame::SimpleNavItem::btnScale);
}

namespace VyrGame {

namespace {
// Fresh pointer event data of the current event system (a bare one without).
engine::PointerEventData FreshPointerData() {
    engine::UiEventSystem* system = engine::UiEventSystem::current();
    return system != nullptr ? system->NewPointerEventData() : engine::PointerEventData(nullptr);
}
}  // namespace

void SimpleNavItem::OnHoverChangedHandle(bool justNow) {
    BaseNavItem::OnHoverChangedHandle(justNow);
    bool hovered = IsHover();
    if (hoverItem) {
        engine::Transform& marker = hoverItem->transform();
        if (justNow) {
            // A refresh may have hidden the marker, so it is activated before animating; shrinking
            // leaves it active at scale 0.
            hoverItem->SetActive(true);
            engine::KillTweens(marker);
            if (hovered) {
                // A shrink cut off at, say, 0.4 would otherwise be the scale the punch starts
                // from.
                marker.SetLocalScale(engine::Vector3::one());
                engine::PunchLocalScale(marker, engine::Vector3(1.05f, 1.05f, 1.05f), 0.3f, 3, 1.0f);
            } else {
                engine::TweenLocalScale(marker, 0.0f, 0.1f);
            }
        } else {
            // Stops a shrink still running, which would go on scaling down the marker shown here.
            if (hovered) engine::KillTweens(marker);
            hoverItem->SetActive(hovered);
        }
    }
    if (btnScale) btnScale->SetHover(hovered);
}

void SimpleNavItem::OnPressDownHandle() {
    BaseNavItem::OnPressDownHandle();
    if (btnScale) btnScale->SetPress(true);
    engine::PointerEventData click = FreshPointerData();
    engine::Execute(&sceneObject(), engine::EventKind::PointerClick, click);
    // Separate data, so nothing the click handlers changed in theirs reaches the pointer down.
    engine::PointerEventData down = FreshPointerData();
    engine::Execute(&sceneObject(), engine::EventKind::PointerDown, down);
}

void SimpleNavItem::OnPressUpHandle() {
    BaseNavItem::OnPressUpHandle();
    if (btnScale) btnScale->SetPress(false);
    engine::PointerEventData up = FreshPointerData();
    engine::Execute(&sceneObject(), engine::EventKind::PointerUp, up);
}

}  // namespace VyrGame
