#pragma once
// Compares two pictures pixel by pixel, for screenshots against reference
// images: a pixel differs when any of its four channels is more than
// `tolerance` apart. Both files must decode (PNG, or what stb reads) and
// have the same size.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/math/color.h"

namespace Brinmor4::walk {

struct ImageComparison {
    // Why nothing was compared (unreadable file, sizes differ); "" otherwise.
    std::string error;
    int width = 0;
    int height = 0;
    std::int64_t differing = 0;
    // The first differing pixel in reading order (row 0 at the top), and its
    // colours in each picture.
    int firstX = -1;
    int firstY = -1;
    engine::Color8 first;
    engine::Color8 second;

    bool compared() const { return error.empty(); }
    // Percentage of the pixels that differ.
    double DifferingPercent() const;
    // "1.25% of 2073600 pixels differ by more than 16 (25920), the first at
    // (10, 4): 255,0,0,255 against 0,0,0,255".
    std::string Describe(int tolerance) const;

    static ImageComparison Compare(const std::filesystem::path& first, const std::filesystem::path& second,
                                   int tolerance);
};

}  // namespace Brinmor4::walk
