// Picture headers: the sizes read from PNG headers and SVG root elements.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/sprite.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int w = 0;
    int h = 0;
    // A reader that reports success must give both sides as at least 1; success with 0 x 20 traps.
    if (engine::Sprite::ReadSvgSize(bytes, "Fuzz.svg", w, h) && (w < 1 || h < 1)) __builtin_trap();
    // Cleared so that sizes left by the SVG reader cannot satisfy the PNG check.
    w = h = 0;
    if (engine::Sprite::ReadPngSize(bytes, "Fuzz.png", w, h) && (w < 1 || h < 1)) __builtin_trap();
    return 0;
}
