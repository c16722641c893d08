// Scene and template files: the document reader (structure, ids, parents,
// components, fields kept for the build).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/res/scene_file.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::SceneFile::Parse(text, "Fuzz.scene.json");
    return 0;
}
