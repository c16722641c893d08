/*
 * Ties a sprite to a scene object: it loads the sprite by content path, computes its box in world
 * space and publishes its fields for reflection. bounds() keeps its last answer in mutable members
 * and reuses it while the matrix stamp, the sprite's address and both flips match. The sprite
 * setters zero the stored stamp, because a new sprite may be allocated at the address of the old
 * one. That reset counts on the transform not handing out 0 as a stamp.
 */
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
    // A failed load also replaces the former sprite, so the renderer ends up with none.
    sprite_ = std::move(loaded);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    const Matrix4& toWorld = transform().WorldMatrix();
    const std::uint64_t stamp = transform().worldMatrixStamp();
    if (stamp == boundsStamp_ && boundsSprite_ == sprite_.get() && boundsFlipX_ == flipX_ && boundsFlipY_ == flipY_)
        return bounds_;
    Bounds local = sprite_->localBounds();
    // Mirroring about the origin moves the centre but keeps the size: a centre of (1, 0.5) becomes
    // (-1, 0.5) under flipX.
    if (flipX_) local.center.x = -local.center.x;
    if (flipY_) local.center.y = -local.center.y;
    const Vector3 mn = local.min();
    const Vector3 mx = local.max();
    // The eight corners through the matrix, gathered corner by corner with
    // the very steps of MultiplyPoint3x4 and Bounds::Encapsulate (so to the
    // same bits), written out here where they inline.
    const auto& m = toWorld.m;
    // Bits 0, 1 and 2 of i choose max over min for x, y and z: i = 5 is max x, min y, max z. The
    // matrix is indexed column first, with the translation in m[3].
    const auto corner = [&](int i) {
        const float x = (i & 1) ? mx.x : mn.x;
        const float y = (i & 2) ? mx.y : mn.y;
        const float z = (i & 4) ? mx.z : mn.z;
        return Vector3(m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0],
                       m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1],
                       m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2]);
    };
    // Starts as a box of no size at the first corner, which the other seven then widen.
    Vector3 center = corner(0);
    Vector3 extents = Vector3::zero() * 0.5f;
    for (int i = 1; i < 8; ++i) {
        const Vector3 p = corner(i);
        const Vector3 lo = center - extents;
        const Vector3 hi = center + extents;
        const Vector3 newMin(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        const Vector3 newMax(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        extents = (newMax - newMin) * 0.5f;
        center = newMin + extents;
    }
    Bounds out;
    out.center = center;
    out.extents = extents;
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
    // Assigning this property goes through SetSpritePath, so reading a scene file loads the
    // sprite.
    t.Property("sprite", &SpriteRenderer::spritePath, &SpriteRenderer::SetSpritePath);
    t.Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor);
    t.Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX);
    t.Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);
}
