/*
 * Stores the texture and the part of it to show, marking the vertices dirty on each set, even when
 * the value is unchanged.
 */
#include "engine/ui/raw_image.h"

#include "engine/reflect/type_registry.h"

namespace engine {

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    uvRect_ = r;
    SetVerticesDirty();
}

}  // namespace engine

ENGINE_REFLECT(engine::RawImage, "engine.RawImage") { t.Base<engine::Graphic>(); }
