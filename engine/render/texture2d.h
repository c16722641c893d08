#pragma once
// Texture2D: a picture held in memory as 8-bit channels, RGB24 (no alpha) or
// RGBA32, with PNG encoding and PNG/JPEG decoding (stb).
//
// Pixel (0, 0) is the lower-left corner, as screen points are; rows run
// upwards. PNG files store their rows top first, so encoding and decoding
// flip the rows. An RGB24 texture reads back alpha 255 everywhere.
//
// LoadImage replaces the size and the pixels with those of the image (the
// size given at construction does not matter) and ignores any bytes after
// the image's own data, so a file carrying a trailer still decodes. A PNG
// with an alpha channel becomes RGBA32, any other picture keeps the
// texture's format. Undecodable data, or a picture above kMaxSide or
// kMaxPixels (logged), leaves the texture as it was and returns false.
//
// Apply() marks the pixels as final for drawing; headless runs keep no copy
// elsewhere, so it only counts the uploads (tests read it).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D {
  public:
    // The largest picture LoadImage accepts: 16384 pixels on a side, 64 Mi
    // pixels in all.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    // True for a picture size within those limits (and at least 1 x 1).
    static constexpr bool SizeAccepted(int width, int height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
               static_cast<long long>(width) * height <= kMaxPixels;
    }

    // Sizes below 1 are taken as 1. Pixels start as transparent black
    // (black for RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    int applyCount() const { return applyCount_; }

    // Out-of-range coordinates read transparent black and ignore writes.
    Color8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color8 c);
    // Rows bottom first, each left to right (width x height entries).
    std::vector<Color8> GetPixels32() const;
    // Needs exactly width x height entries; anything else is refused with an
    // error in the log and returns false.
    bool SetPixels32(const std::vector<Color8>& pixels);
    // Every pixel set to one colour.
    void Fill(Color8 c);

    void Apply() { ++applyCount_; }

    // The PNG file of the picture (RGB or RGBA as the format). Empty only if
    // the encoder fails.
    std::vector<std::uint8_t> EncodePng() const;
    // See the file comment.
    bool LoadImage(std::span<const std::uint8_t> data);

  private:
    int channels() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }
    std::size_t Offset(int x, int y) const;

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    int applyCount_ = 0;
    // Rows bottom first, channels interleaved.
    std::vector<std::uint8_t> data_;
};

}  // namespace engine
