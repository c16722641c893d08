/*
 * Filters 2D contact callbacks by the other collider's tag and forwards accepted ones to the
 * matching virtual hook. Enter, stay and exit are tested independently, so changing the filter
 * during a contact can let one through and not another.
 */
#include "framework/area/base_collision_area.h"

#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

bool BaseCollisionArea::Accepts(const engine::Contact2D& contact) const {
    // The null test must come first, because CheckValid takes a reference.
    return contact.otherCollider && CheckValid(*contact.otherCollider);
}

void BaseCollisionArea::OnContact2DEnter(const engine::Contact2D& contact) {
    if (Accepts(contact)) OnEnterCollision();
}

void BaseCollisionArea::OnContact2DStay(const engine::Contact2D& contact) {
    if (Accepts(contact)) OnStayCollision();
}

void BaseCollisionArea::OnContact2DExit(const engine::Contact2D& contact) {
    if (Accepts(contact)) OnExitCollision();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::BaseCollisionArea, "VyrGame.BaseCollisionArea") { t.Base<VyrGame::BaseColliderArea>(); }
