/*
 * Registers CollisionArea and its callback lists for reflection; the hooks that invoke them are
 * inline in the class.
 */
#include "framework/area/collision_area.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::CollisionArea, "VyrGame.CollisionArea") {
    t.Base<VyrGame::BaseCollisionArea>();
    t.Field("onEnterEvent", &VyrGame::CollisionArea::onEnterEvent);
    t.Field("onExitEvent", &VyrGame::CollisionArea::onExitEvent);
    t.Field("onStayEvent", &VyrGame::CollisionArea::onStayEvent);
}
