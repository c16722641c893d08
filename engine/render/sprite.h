#pragma once
// Sprite: a rectangle of a texture drawn as a picture.
//
//   texture        content path of the texture image ("Images/door")
//   textureSize    the texture's size in pixels
//   rect           the part of the texture, in pixels from its lower left
//   pivot          normalised point of the rect at the sprite's origin
//                  (0.5, 0.5: the centre)
//   pixelsPerUnit  pixels per world unit (100)
//   border         nine-slice borders in pixels: left, bottom, right, top
//
// Sprites load by content path from PNG files or SVG drawings: the picture's
// size is read from the PNG header or the root element's width and height
// (the pixels are not decoded here), and the sprite covers the whole texture
// with a centred pivot at 100 pixels per unit. A drawing is rasterized at that
// size when it is drawn.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/res/resources.h"

namespace engine {

class Sprite final : public Asset {
  public:
    Sprite() = default;

    // A sprite of the whole texture (or of `rect`), pivot and ppu as given.
    static std::shared_ptr<Sprite> Create(std::string texture, Vector2 textureSize);
    static std::shared_ptr<Sprite> Create(std::string texture, Vector2 textureSize, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::string& texture() const { return texture_; }
    Vector2 textureSize() const { return textureSize_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }
    void SetBorder(const Vector4& border) { border_ = border; }

    // Size in world units (rect size / pixelsPerUnit).
    Vector2 worldSize() const;
    // Local box around the sprite's origin (z size 0).
    Bounds localBounds() const;

    // Reads a PNG header: false (and a log line naming `file`) when the
    // bytes are not a PNG picture.
    static bool ReadPngSize(std::string_view bytes, std::string_view file, int& width, int& height);
    // Reads the width and height of an SVG drawing's root element (whole or
    // decimal pixels, "px" allowed): false (and a log line naming `file`)
    // when there is no root element or either size is missing, not a
    // number or not positive.
    static bool ReadSvgSize(std::string_view bytes, std::string_view file, int& width, int& height);

  private:
    std::string texture_;
    Vector2 textureSize_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace engine
