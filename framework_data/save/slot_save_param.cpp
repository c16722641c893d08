/*
 * Turns PNG bytes into a picture object by reading just the first 24 bytes: signature, header
 * chunk and size. The image data after them is neither decoded nor checked, and the bytes are kept
 * unchanged beside the size.
 */
#include "framework_data/save/slot_save_param.h"

#include <cstdint>

namespace VyrGame {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t ReadBigEndian32(const std::string& bytes, std::size_t at) {
    // Each byte goes through unsigned char first, since a plain char may be signed and 0x89 would
    // then widen to 0xffffff89. Bytes 00 00 01 02 give 256 + 2 = 258.
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

}  // namespace

std::shared_ptr<SlotPicture> SlotPicture::FromPng(std::string bytes, std::string* error) {
    const auto fail = [&](const char* why) -> std::shared_ptr<SlotPicture> {
        if (error) *error = why;
        return nullptr;
    };
    // Signature (8), then the IHDR chunk: length (4), type (4), width, height.
    if (bytes.size() < 8 + 8 + 8) return fail("not a PNG image (too short)");
    for (std::size_t i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != kPngSignature[i]) return fail("not a PNG image (bad signature)");
    }
    // The length field lies at 8 and the type at 12; an IHDR chunk has 13 bytes of data.
    if (bytes.compare(12, 4, "IHDR") != 0 || ReadBigEndian32(bytes, 8) != 13) {
        return fail("not a PNG image (no header chunk)");
    }
    const std::uint32_t width = ReadBigEndian32(bytes, 16);
    const std::uint32_t height = ReadBigEndian32(bytes, 20);
    // The upper bound also makes the casts to int below lossless.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return fail("not a PNG image (bad size)");
    }
    auto picture = std::make_shared<SlotPicture>();
    picture->width_ = static_cast<int>(width);
    picture->height_ = static_cast<int>(height);
    picture->png_ = std::move(bytes);
    return picture;
}

}  // namespace VyrGame
