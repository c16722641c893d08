#pragma once
// Image: a sprite drawn into the rectangle.
//   sprite          the picture (none: a plain rectangle of the colour)
//   type            Simple (stretched) or Sliced (nine-slice by the
//                   sprite's borders)
//   preserveAspect  Simple images keep the sprite's aspect inside the
//                   rectangle (drawing and hits)
// SetNativeSize sizes the rectangle to the sprite: its pixel size divided by
// its pixels-per-unit, times 100 (so 100 ppu gives the pixel size).

#include <memory>

#include "engine/math/rect.h"
#include "engine/reflect/field_table.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_item.h"

namespace engine {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1 };

class Image : public Graphic, public LayoutItem {
  public:
    Image();
    ~Image() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The sprite as a content path (scene files); an unknown path logs
    // "Sprite not found: <path>" and clears the sprite.
    AssetRef<Sprite> spritePath() const;
    void SetSpritePath(AssetRef<Sprite> path);
    ImageType type() const { return type_; }
    void SetType(ImageType t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);

    // The sprite's size in canvas units (pixel size / ppu x 100), or zero
    // without a sprite.
    Vector2 nativeSize() const;
    // Sets the rectangle's size (keeping anchors) to nativeSize(); nothing
    // without a sprite.
    void SetNativeSize();

    // The drawn area in local space: the rectangle, or with preserveAspect
    // the largest centred part of it with the sprite's aspect.
    Rect drawRect() const;
    bool ContainsLocalPoint(Vector2 local) const override;

    // LayoutItem: the native size as preferred size (0 without a sprite).
    float layoutPreferredWidth() const override { return nativeSize().x; }
    float layoutPreferredHeight() const override { return nativeSize().y; }

  private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
};

}  // namespace engine
