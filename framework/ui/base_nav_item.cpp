/*
 * Resets the item's look to not hovered at start and on later enablings, and publishes the press
 * and hover methods by name.
 */
#include "framework/ui/base_nav_item.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::BaseNavItem, "VyrGame.BaseNavItem") {
    t.Base<VyrGame::VyrNavigationItem>();
    t.Method("PressDown", &VyrGame::BaseNavItem::PressDown);
    t.Method("PressUp", &VyrGame::BaseNavItem::PressUp);
    t.Method("UpdateHover", &VyrGame::BaseNavItem::UpdateHover);
}

namespace VyrGame {

void BaseNavItem::OnStart() {
    VyrNavigationItem::OnStart();
    OnHoverChangedHandle(false);
}

void BaseNavItem::OnEnabled() {
    VyrNavigationItem::OnEnabled();
    // Before the start this is skipped, since OnStart does that first refresh itself.
    if (isStarted) OnHoverChangedHandle(false);
}

}  // namespace VyrGame
