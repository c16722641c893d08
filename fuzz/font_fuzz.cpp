// Font assets: the reader and the pattern lookups of each language.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/font_asset.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::FontAsset font;
    std::string error;
    // Input the reader refuses ends here, so lookups run only on a font that parsed successfully.
    if (!engine::FontAsset::Parse(text, font, error)) return 0;
    // The same keys are asked of each accepted font, whether or not the input defines them.
    for (const char* language : {"en", "zh-cn", "ar", "default", ""}) (void)font.PatternFor(language);
    return 0;
}
