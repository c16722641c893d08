/*
 * Brings the button's direct calls and the object's own pointer events to the same two handlers,
 * which subclasses override. The enabled check sits here, ahead of both. A release counts as
 * hovering, so PressLook yields Hover, and only the exit leads back to Rest.
 */
#include "framework/ui/base_vyr_button_effect.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::BaseVyrButtonEffect, "VyrGame.BaseVyrButtonEffect") {}

namespace VyrGame {

void BaseVyrButtonEffect::OnPress(bool isPressed, bool isHover) {
    if (enabled()) OnPressHandle(isPressed, isHover);
}

void BaseVyrButtonEffect::OnHover(bool isOver) {
    if (enabled()) OnHoverHandle(isOver);
}

void BaseVyrButtonEffect::OnPointerEnter(engine::PointerEventData&) {
    if (enabled()) OnHoverHandle(true);
}

void BaseVyrButtonEffect::OnPointerExit(engine::PointerEventData&) {
    if (enabled()) OnHoverHandle(false);
}

void BaseVyrButtonEffect::OnPointerDown(engine::PointerEventData&) {
    if (enabled()) OnPressHandle(true, true);
}

void BaseVyrButtonEffect::OnPointerUp(engine::PointerEventData&) {
    if (enabled()) OnPressHandle(false, true);
}

}  // namespace VyrGame
