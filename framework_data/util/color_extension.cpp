/*
 * Turns the four channels into digit pairs and back, red first. Writing accepts whatever number a
 * channel holds, while reading needs all four pairs to be valid, so a bad pair never leaves a
 * half-parsed colour.
 */
#include "framework_data/util/color_extension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ascii_text.h"
#include "engine/log/log.h"

namespace VyrGame {

std::string ColorExtension::ToHex(const engine::Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        float scaled = std::nearbyint(color[i] * 255.0f);
        // NaN passes through std::clamp unchanged and converting it to int is undefined, so it
        // becomes 0 first.
        if (std::isnan(scaled)) scaled = 0.0f;
        const int v = static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    }
    return out;
}

engine::Color ColorExtension::HexToColor(std::string_view hex) {
    float channels[4] = {0, 0, 0, 0};
    // Testing the length first keeps the loop from indexing past the end.
    bool ok = hex.size() >= 8;
    for (int i = 0; ok && i < 4; ++i) {
        const int hi = engine::AsciiHexDigit(hex[static_cast<std::size_t>(2 * i)]);
        const int lo = engine::AsciiHexDigit(hex[static_cast<std::size_t>(2 * i + 1)]);
        if (hi < 0 || lo < 0) ok = false;
        else channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
        engine::Log::Error("ColorExtension.HexToColor: not a colour: " + std::string(hex));
        return engine::Color::clear();
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace VyrGame
