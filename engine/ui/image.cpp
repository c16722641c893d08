/*
 * Holds a sprite with its drawing settings and works out the geometry that follows from them: the
 * native size, the drawn area and the hit test. The setters store a value and then mark either the
 * layout or the vertices dirty. Reflected data names the sprite by path, which is loaded and
 * passed to the same setter that code uses.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/res/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

Image::Image() = default;
Image::~Image() = default;

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // The native size doubles as the preferred size, so another sprite can change the layout and
    // not just the picture.
    SetLayoutDirty();
}

AssetRef<Sprite> Image::spritePath() const { return AssetRef<Sprite>{sprite_ ? sprite_->path() : std::string()}; }

void Image::SetSpritePath(AssetRef<Sprite> path) {
    if (path.empty()) {
        SetSprite(nullptr);
        return;
    }
    std::shared_ptr<Sprite> loaded = Resources::Load<Sprite>(path.path);
    if (!loaded) Log::Error("Sprite not found: " + path.path, LogName());
    SetSprite(std::move(loaded));
}

void Image::SetType(ImageType t) {
    type_ = t;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}

Vector2 Image::nativeSize() const {
    if (!sprite_) return Vector2::zero();
    // A ppu of zero or less counts as 100, which also avoids a division by zero. At 50 ppu, 64
    // pixels become 128 units.
    const float ppu = sprite_->pixelsPerUnit() > 0.0f ? sprite_->pixelsPerUnit() : 100.0f;
    return sprite_->rect().size() / ppu * 100.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || rt == nullptr) return;
    const Vector2 size = nativeSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return Rect();
    Rect r = rt->rect();
    if (!preserveAspect_ || type_ != ImageType::Simple || !sprite_) return r;
    const Vector2 s = sprite_->rect().size();
    // Guards the two ratios below against a zero height; an empty sprite or rectangle leaves the
    // rectangle as it is.
    if (s.x <= 0.0f || s.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteRatio = s.x / s.y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        // The pivot decides how the spare height is split. A 200x100 sprite in a 100x100 rectangle
        // gets h = 50, and with pivot.y 0.5 the area moves up by 25.
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Tests the drawn area, so the bands left free by preserveAspect do not count as hits.
bool Image::ContainsLocalPoint(Vector2 local) const { return ui::RectContains(drawRect(), local); }

}  // namespace engine

ENGINE_REFLECT(engine::ImageType, "engine.ImageType") {
    t.Value("Simple", engine::ImageType::Simple);
    t.Value("Sliced", engine::ImageType::Sliced);
}

ENGINE_REFLECT(engine::Image, "engine.Image") {
    t.Base<engine::Graphic>();
    t.Property("sprite", &engine::Image::spritePath, &engine::Image::SetSpritePath);
    t.Property("type", &engine::Image::type, &engine::Image::SetType);
    t.Property("preserveAspect", &engine::Image::preserveAspect, &engine::Image::SetPreserveAspect);
}
