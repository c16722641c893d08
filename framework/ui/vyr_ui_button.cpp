/*
 * Shows a button's state through one sprite renderer, and converts between the sprites held in
 * memory and the content paths used by reflection.
 */
#include "framework/ui/vyr_ui_button.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"

ENGINE_REFLECT(VyrGame::VyrUIButton, "VyrGame.VyrUIButton") {
    using B = VyrGame::VyrUIButton;
    t.Base<VyrGame::BaseVyrUIButton>();
    t.Field("spRender", &B::spRender);
    t.Property("normalSprite", &B::normalSpritePath, &B::SetNormalSpritePath);
    t.Property("hoverSprite", &B::hoverSpritePath, &B::SetHoverSpritePath);
    t.Property("pressedSprite", &B::pressedSpritePath, &B::SetPressedSpritePath);
    t.Property("disabledSprite", &B::disabledSpritePath, &B::SetDisabledSpritePath);
}

namespace VyrGame {

engine::AssetRef<engine::Sprite> VyrUIButton::PathOf(const std::shared_ptr<engine::Sprite>& sprite) {
    // A path that failed to load reads back as empty, because only the sprite is kept.
    return engine::AssetRef<engine::Sprite>{sprite ? sprite->path() : std::string()};
}

std::shared_ptr<engine::Sprite> VyrUIButton::Load(const engine::AssetRef<engine::Sprite>& path) const {
    // An empty path means "unset" and is not logged. A failed load also gives null, so that state
    // falls back to normalSprite.
    if (path.empty()) return nullptr;
    auto sprite = engine::Resources::Load<engine::Sprite>(path.path);
    if (!sprite) engine::Log::Error("Sprite not found: " + path.path, "VyrUIButton");
    return sprite;
}

void VyrUIButton::OnSetStateHandle(State state, bool) {
    if (!spRender) return;
    // With normalSprite unset as well, show stays null and is passed on to the renderer.
    std::shared_ptr<engine::Sprite> show = normalSprite;
    if (state == State::Hover && hoverSprite) show = hoverSprite;
    if (state == State::Pressed && pressedSprite) show = pressedSprite;
    if (state == State::Disabled && disabledSprite) show = disabledSprite;
    if (spRender->sprite() != show) spRender->SetSprite(show);
}

}  // namespace VyrGame
