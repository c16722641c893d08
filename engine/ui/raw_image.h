#pragma once
// RawImage: a texture (or a part of it, uvRect) drawn into the rectangle.

#include <memory>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

class Texture2D;

class RawImage : public Graphic {
  public:
    RawImage();
    ~RawImage() override;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
