#pragma once
// SpriteRenderer: draws a sprite at its object, tinted by `color`, mirrored
// by flipX / flipY about the object's origin. Its bounds are the sprite's
// box through the object's world transform. Scene files name the sprite by
// content path ({"asset": "Images/door"}).

#include <cstdint>
#include <memory>

#include "engine/math/color.h"
#include "engine/reflect/field_table.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        boundsStamp_ = 0;
    }
    // By content path: the sprite loaded from it (an error and no sprite
    // when it cannot be loaded; "" clears it).
    AssetRef<Sprite> spritePath() const;
    void SetSpritePath(AssetRef<Sprite> path);

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }

    Bounds bounds() const override;
    bool hasContent() const override { return sprite_ != nullptr; }

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    // The last bounds, kept while the world matrix, sprite and flips hold.
    mutable Bounds bounds_;
    mutable std::uint64_t boundsStamp_ = 0;
    mutable const Sprite* boundsSprite_ = nullptr;
    mutable bool boundsFlipX_ = false;
    mutable bool boundsFlipY_ = false;
};

}  // namespace engine
