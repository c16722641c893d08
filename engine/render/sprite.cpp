#include "engine/render/sprite.h"

#include <cstdint>

#include "engine/log/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string texture, Vector2 textureSize) {
    return Create(std::move(texture), textureSize, Rect(Vector2::zero(), textureSize));
}

std::shared_ptr<Sprite> Sprite::Create(std::string texture, Vector2 textureSize, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->textureSize_ = textureSize;
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::worldSize() const {
    return rect_.size() / pixelsPerUnit_;
}

Bounds Sprite::localBounds() const {
    Vector2 size = worldSize();
    Vector2 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y);
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

bool Sprite::ReadPngSize(std::string_view bytes, std::string_view file, int& width, int& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool ok = bytes.size() >= 24;
    for (std::size_t i = 0; ok && i < 8; ++i) ok = byteAt(i) == kSignature[i];
    ok = ok && bytes.substr(12, 4) == "IHDR";
    if (ok) {
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(byteAt(at)) << 24) | (std::uint32_t(byteAt(at + 1)) << 16) |
                   (std::uint32_t(byteAt(at + 2)) << 8) | std::uint32_t(byteAt(at + 3));
        };
        std::uint32_t w = be32(16);
        std::uint32_t h = be32(20);
        ok = w > 0 && h > 0 && w <= 0x7fffffffu && h <= 0x7fffffffu;
        if (ok) {
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        }
    }
    if (!ok) Log::Error(std::string(file) + ": not a PNG image");
    return ok;
}

namespace {

// Sprites load from PNG files: the whole picture, centred pivot, 100 ppu.
const bool kSpriteKindRegistered = [] {
    AssetKind kind;
    kind.name = "sprite";
    kind.assetType = typeid(Sprite);
    kind.extensions = {".png"};
    kind.read = [](std::string_view path, std::string_view file, std::string bytes) -> std::shared_ptr<Asset> {
        int w = 0;
        int h = 0;
        if (!Sprite::ReadPngSize(bytes, file, w, h)) return nullptr;
        auto sprite = Sprite::Create(std::string(path), Vector2(static_cast<float>(w), static_cast<float>(h)));
        return sprite;
    };
    Resources::RegisterKind(std::move(kind));
    return true;
}();

}  // namespace

}  // namespace engine
