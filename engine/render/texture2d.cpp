/*
 * Keeps a picture as a flat byte array with the bottom row first and converts it to and from
 * encoded image files through stb. Pixel access goes through Offset, which turns coordinates into
 * a byte position for the current width and format. Width, height, format and data must change
 * together, since each access relies on the array holding width x height x channels bytes.
 * LoadImage therefore touches them only once decoding has succeeded.
 */
#include "engine/render/texture2d.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

// Receives the encoder's output. It appends, so output that comes in several pieces stays in
// order.
void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), mipChain_(mipChain) {
    // Widened before multiplying, so that large sides do not overflow an int.
    data_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * channels(), 0);
}

std::size_t Texture2D::Offset(int x, int y) const {
    // With width 4 in RGBA32, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(channels());
}

Color8 Texture2D::GetPixel(int x, int y) const {
    // Must come before Offset, where a negative coordinate would turn into a huge unsigned number.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color8(0, 0, 0, 0);
    const std::uint8_t* p = data_.data() + Offset(x, y);
    // RGB24 has no fourth byte; p[3] would be the next pixel's red or lie past the end of the
    // array.
    return Color8(p[0], p[1], p[2], format_ == TextureFormat::RGB24 ? 255 : p[3]);
}

void Texture2D::SetPixel(int x, int y, Color8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = data_.data() + Offset(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    if (format_ == TextureFormat::RGBA32) p[3] = c.a;
}

std::vector<Color8> Texture2D::GetPixels32() const {
    std::vector<Color8> out;
    out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    return out;
}

bool Texture2D::SetPixels32(const std::vector<Color8>& pixels) {
    // Checked before any write, so a refused list changes nothing and the running index below
    // stays in range.
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        Log::Error("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " texture");
        return false;
    }
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, pixels[i++]);
    return true;
}

void Texture2D::Fill(Color8 c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

std::vector<std::uint8_t> Texture2D::EncodePng() const {
    // PNG rows go top first: hand the encoder a flipped copy.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels());
    std::vector<std::uint8_t> flipped(data_.size());
    // Row y goes to row height - 1 - y: of three rows, 0 and 2 trade places and 1 stays.
    for (int y = 0; y < height_; ++y)
        std::memcpy(flipped.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes,
                    data_.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    std::vector<std::uint8_t> out;
    // stb returns 0 on failure; partial output is then dropped, so the caller gets an empty
    // vector.
    if (stbi_write_png_to_func(&AppendToVector, &out, width_, height_, channels(), flipped.data(),
                               static_cast<int>(rowBytes)) == 0)
        out.clear();
    return out;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data) {
    // stb takes the length as an int, so longer input is refused before the cast.
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int length = static_cast<int>(data.size());
    int w = 0;
    int h = 0;
    int comp = 0;
    if (stbi_info_from_memory(bytes, length, &w, &h, &comp) == 0) return false;
    // A small file can announce an enormous picture; refuse it before
    // decoding rather than exhaust memory.
    if (!SizeAccepted(w, h)) {
        Log::Error("Texture2D.LoadImage: a " + std::to_string(w) + "x" + std::to_string(h) + " picture is too large");
        return false;
    }
    // stb reports 2 channels for grey with alpha and 4 for RGBA; only these force RGBA32.
    const TextureFormat format = (comp == 2 || comp == 4) ? TextureFormat::RGBA32 : format_;
    const int wanted = format == TextureFormat::RGB24 ? 3 : 4;
    // The buffer has `wanted` channels per pixel, while comp tells what the file itself holds.
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &w, &h, &comp, wanted);
    if (pixels == nullptr) return false;
    width_ = w;
    height_ = h;
    format_ = format;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(wanted);
    data_.assign(rowBytes * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(data_.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes,
                    pixels + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    // The buffer belongs to stb and is released once its rows have been copied.
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine
