/*
 * Builds sprites and finds out how large a picture file is without decoding its pixels. During
 * static initialisation the lambda at the end registers a "sprite" asset kind with Resources. Its
 * read callback picks the SVG or the PNG reader by file extension, and the size found there goes
 * to Sprite::Create, which covers the whole picture. A reader that refuses the bytes logs the file
 * name, and the callback then returns null, so a loaded sprite has a size of at least 1 x 1.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/log/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string texture, Vector2 textureSize) {
    // The pivot and the pixels per unit come from the default arguments in the header.
    return Create(std::move(texture), textureSize, Rect(Vector2::zero(), textureSize));
}

std::shared_ptr<Sprite> Sprite::Create(std::string texture, Vector2 textureSize, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->textureSize_ = textureSize;
    s->rect_ = rect;
    s->pivot_ = pivot;
    // worldSize() divides by this value, so zero, a negative number or NaN (for which the
    // comparison is false) becomes 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::worldSize() const {
    return rect_.size() / pixelsPerUnit_;
}

Bounds Sprite::localBounds() const {
    Vector2 size = worldSize();
    // The pivot lies at the local origin, so the centre is offset by its distance from the middle
    // of the rect. A 2 x 1 sprite with pivot (0, 0) has its centre at (1, 0.5); with pivot (0.5,
    // 0.5) it is (0, 0).
    Vector2 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y);
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

bool Sprite::ReadPngSize(std::string_view bytes, std::string_view file, int& width, int& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // 24 bytes reach to the end of the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. Each later check runs only while ok holds, so short input is not indexed.
    bool ok = bytes.size() >= 24;
    for (std::size_t i = 0; ok && i < 8; ++i) ok = byteAt(i) == kSignature[i];
    ok = ok && bytes.substr(12, 4) == "IHDR";
    if (ok) {
        // PNG numbers are big-endian: bytes 00 00 00 C8 give 200. Widening to 32 bits unsigned
        // before the shift keeps a top byte of 0x80 or more from overflowing an int.
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(byteAt(at)) << 24) | (std::uint32_t(byteAt(at + 1)) << 16) |
                   (std::uint32_t(byteAt(at + 2)) << 8) | std::uint32_t(byteAt(at + 3));
        };
        std::uint32_t w = be32(16);
        std::uint32_t h = be32(20);
        // The upper limit makes the casts to int below lossless. Width and height are written only
        // after every check, so a refused file leaves the caller's values alone.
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

// The value of attribute `name` inside one start tag, or nothing.
std::optional<std::string_view> AttributeOf(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must stand before the name, so the "width" inside "stroke-width" is passed
        // over.
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' ||
                                           tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t')) ++i;
        // Not an attribute of this name: search on behind the match.
        if (!startsWord || i >= tag.size() || tag[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t')) ++i;
        // A matching attribute with an unquoted value ends the search; later matches are not
        // tried.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        // The value runs to the same kind of quote that opened it, so the other kind may occur
        // inside.
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A length in pixels: digits with an optional fraction and "px"; rounded up.
std::optional<int> PixelLength(std::string_view text) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    if (text.empty() || text.size() > 12) return std::nullopt;
    double value = 0.0;
    // scale is also the state: 0 means no decimal point yet, anything else is the weight of the
    // last place read. "20.5" gives 20, the point sets scale to 1, and the 5 adds 5 * 0.1. A
    // second point finds scale non-zero and is refused, as are signs, exponents and "%".
    double scale = 0.0;
    for (char c : text) {
        if (c == '.' && scale == 0.0) {
            scale = 1.0;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                scale /= 10.0;
                value += (c - '0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    // The small subtraction keeps floating-point noise just above a whole number from adding a
    // pixel. 20.5 becomes 21, 64 stays 64, and 0 fails the test below.
    const double whole = std::ceil(value - 1e-6);
    if (whole < 1.0 || whole > 0x7fffffff) return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

bool Sprite::ReadSvgSize(std::string_view bytes, std::string_view file, int& width, int& height) {
    // The root element is the first "<svg" start tag; the prolog, comments and
    // a doctype may stand before it.
    std::optional<int> w;
    std::optional<int> h;
    std::size_t at = bytes.find("<svg");
    // Skips longer element names such as "<svgx" by asking for whitespace or ">" after the four
    // characters.
    while (at != std::string_view::npos && at + 4 < bytes.size() && bytes[at + 4] != ' ' && bytes[at + 4] != '\n' &&
           bytes[at + 4] != '\t' && bytes[at + 4] != '\r' && bytes[at + 4] != '>')
        at = bytes.find("<svg", at + 4);
    if (at != std::string_view::npos) {
        // Without a closing ">" both lengths stay empty and the drawing is refused below.
        const std::size_t end = bytes.find('>', at);
        if (end != std::string_view::npos) {
            const std::string_view tag = bytes.substr(at, end - at);
            if (auto text = AttributeOf(tag, "width")) w = PixelLength(*text);
            if (auto text = AttributeOf(tag, "height")) h = PixelLength(*text);
        }
    }
    if (!w || !h) {
        Log::Error(std::string(file) + ": not an SVG drawing with a width and height in pixels");
        return false;
    }
    width = *w;
    height = *h;
    return true;
}

namespace {

// Sprites load from PNG files and SVG drawings: the whole picture, centred
// pivot, 100 ppu.
const bool kSpriteKindRegistered = [] {
    AssetKind kind;
    kind.name = "sprite";
    kind.assetType = typeid(Sprite);
    kind.extensions = {".png", ".svg"};
    kind.read = [](std::string_view path, std::string_view file, std::string bytes) -> std::shared_ptr<Asset> {
        int w = 0;
        int h = 0;
        // The comparison is case-sensitive; whatever does not end in ".svg" goes to the PNG
        // reader.
        const bool svg = file.size() > 4 && file.substr(file.size() - 4) == ".svg";
        if (!(svg ? Sprite::ReadSvgSize(bytes, file, w, h) : Sprite::ReadPngSize(bytes, file, w, h))) return nullptr;
        // The texture is named by the content path ("Images/sky"), while log lines use the file
        // name with its extension.
        auto sprite = Sprite::Create(std::string(path), Vector2(static_cast<float>(w), static_cast<float>(h)));
        return sprite;
    };
    Resources::RegisterKind(std::move(kind));
    return true;
}();

}  // namespace

}  // namespace engine
