#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

AssetRef<Sprite> SpriteRenderer::spritePath() const {
    return AssetRef<Sprite>{sprite_ ? sprite_->path() : std::string()};
}

void SpriteRenderer::SetSpritePath(AssetRef<Sprite> path) {
    boundsStamp_ = 0;
    if (path.empty()) {
        sprite_.reset();
        return;
    }
    std::shared_ptr<Sprite> loaded = Resources::Load<Sprite>(path.path);
    if (!loaded) Log::Error("Sprite not found: " + path.path, LogName());
    sprite_ = std::move(loaded);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    const Matrix4& toWorld = transform().WorldMatrix();
    const std::uint64_t stamp = transform().worldMatrixStamp();
    if (stamp == boundsStamp_ && boundsSprite_ == sprite_.get() && boundsFlipX_ == flipX_ && boundsFlipY_ == flipY_)
        return bounds_;
    Bounds local = sprite_->localBounds();
    if (flipX_) local.center.x = -local.center.x;
    if (flipY_) local.center.y = -local.center.y;
    Vector3 mn = local.min();
    Vector3 mx = local.max();
    Bounds out(toWorld.MultiplyPoint3x4(mn), Vector3::zero());
    for (int i = 1; i < 8; ++i) {
        Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        out.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    bounds_ = out;
    boundsStamp_ = stamp;
    boundsSprite_ = sprite_.get();
    boundsFlipX_ = flipX_;
    boundsFlipY_ = flipY_;
    return out;
}

}  // namespace engine

ENGINE_REFLECT(engine::SpriteRenderer, "engine.SpriteRenderer") {
    using engine::SpriteRenderer;
    t.Base<engine::Renderer>();
    t.Property("sprite", &SpriteRenderer::spritePath, &SpriteRenderer::SetSpritePath);
    t.Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    t.Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX);
    t.Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
}
