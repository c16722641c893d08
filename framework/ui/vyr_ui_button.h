#pragma once
// A button that shows its state by swapping the sprite of a sprite
// renderer: Normal shows normalSprite; Hover, Pressed and Disabled show
// their own sprite, or normalSprite when theirs is unset. Nothing happens
// without a renderer; the renderer's sprite is only assigned when it
// differs.

#include <memory>

#include "engine/core/ref.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/ui/base_vyr_ui_button.h"

namespace VyrGame {

class VyrUIButton : public BaseVyrUIButton {
  public:
    engine::Ref<engine::SpriteRenderer> spRender;
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> hoverSprite;
    std::shared_ptr<engine::Sprite> pressedSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;

    // Content paths of the four sprites (scene files name them so).
    engine::AssetRef<engine::Sprite> normalSpritePath() const { return PathOf(normalSprite); }
    void SetNormalSpritePath(engine::AssetRef<engine::Sprite> path) { normalSprite = Load(path); }
    engine::AssetRef<engine::Sprite> hoverSpritePath() const { return PathOf(hoverSprite); }
    void SetHoverSpritePath(engine::AssetRef<engine::Sprite> path) { hoverSprite = Load(path); }
    engine::AssetRef<engine::Sprite> pressedSpritePath() const { return PathOf(pressedSprite); }
    void SetPressedSpritePath(engine::AssetRef<engine::Sprite> path) { pressedSprite = Load(path); }
    engine::AssetRef<engine::Sprite> disabledSpritePath() const { return PathOf(disabledSprite); }
    void SetDisabledSpritePath(engine::AssetRef<engine::Sprite> path) { disabledSprite = Load(path); }

  protected:
    void OnSetStateHandle(State state, bool immediate) override;

  private:
    static engine::AssetRef<engine::Sprite> PathOf(const std::shared_ptr<engine::Sprite>& sprite);
    // Logs a path that gives no sprite.
    std::shared_ptr<engine::Sprite> Load(const engine::AssetRef<engine::Sprite>& path) const;
};

}  // namespace VyrGame
