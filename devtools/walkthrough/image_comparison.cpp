/*
 * Decodes two picture files, checks that their sizes match and counts the pixels that are too far
 * apart, remembering the first one. Compare fills the result, and Describe and DifferingPercent
 * only read it. A failed load or a size mismatch leaves the reason in error and the counts at
 * zero.
 */
#include "devtools/walkthrough/image_comparison.h"

#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/platform/atomic_file.h"
#include "engine/render/texture2d.h"

namespace Brinmor4::walk {
namespace {

// Reads the whole file and decodes it from memory. On false, error names the file and tells a
// missing file from an unreadable or undecodable one.
bool Load(const std::filesystem::path& file, engine::Texture2D& out, std::string& error) {
    engine::FileReadResult r = engine::ReadWholeFile(file);
    if (!r) {
        error = r.notFound ? "no file " + file.string() : file.string() + ": " + r.error;
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.data.data());
    if (!out.LoadImage(std::span<const std::uint8_t>(bytes, r.data.size()))) {
        error = file.string() + " is not a picture";
        return false;
    }
    return true;
}

std::string ColorText(const engine::Color8& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace

double ImageComparison::DifferingPercent() const {
    const double total = static_cast<double>(width) * static_cast<double>(height);
    // Guards against dividing by zero when nothing was compared. One differing pixel in a 2x2
    // picture gives 25.
    return total > 0.0 ? 100.0 * static_cast<double>(differing) / total : 0.0;
}

// The tolerance is only printed here, so pass the value that was given to Compare.
std::string ImageComparison::Describe(int tolerance) const {
    if (!compared()) return error;
    // Widening before the multiplication keeps the product from overflowing int.
    const std::int64_t total = static_cast<std::int64_t>(width) * height;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f", DifferingPercent());
    std::string out = std::string(percent) + "% of " + std::to_string(total) +
                      " pixels differ by more than " + std::to_string(tolerance) + " (" + std::to_string(differing) +
                      ")";
    if (differing > 0)
        out += ", the first at (" + std::to_string(firstX) + ", " + std::to_string(firstY) + "): " +
               ColorText(first) + " against " + ColorText(second);
    return out;
}

ImageComparison ImageComparison::Compare(const std::filesystem::path& firstFile,
                                         const std::filesystem::path& secondFile, int tolerance) {
    ImageComparison result;
    engine::Texture2D a(1, 1);
    engine::Texture2D b(1, 1);
    // The first failure stops the test, so error describes the first file when both are bad.
    if (!Load(firstFile, a, result.error) || !Load(secondFile, b, result.error)) return result;
    if (a.width() != b.width() || a.height() != b.height()) {
        result.error = firstFile.filename().string() + " is " + std::to_string(a.width()) + "x" +
                       std::to_string(a.height()) + ", " + secondFile.filename().string() + " is " +
                       std::to_string(b.width()) + "x" + std::to_string(b.height());
        return result;
    }
    result.width = a.width();
    result.height = a.height();
    // The limit itself still counts as equal: with tolerance 16, values 100 and 116 match and 100
    // and 117 differ.
    auto apart = [tolerance](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)) > tolerance; };
    // Texture rows count from the bottom; report in the file's reading order.
    for (int row = 0; row < result.height; ++row) {
        // In a picture 1080 rows high, row 0 reads y 1079, the top line.
        const int y = result.height - 1 - row;
        for (int x = 0; x < result.width; ++x) {
            const engine::Color8 p = a.GetPixel(x, y);
            const engine::Color8 q = b.GetPixel(x, y);
            if (!apart(p.r, q.r) && !apart(p.g, q.g) && !apart(p.b, q.b) && !apart(p.a, q.a)) continue;
            // The old count is tested, so only the first differing pixel is recorded while each
            // one is counted.
            if (result.differing++ == 0) {
                result.firstX = x;
                result.firstY = row;
                result.first = p;
                result.second = q;
            }
        }
    }
    return result;
}

}  // namespace Brinmor4::walk
