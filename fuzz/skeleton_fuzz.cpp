// Skeleton assets.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/skeleton_data.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto skeleton = engine::SkeletonData::Parse("Fuzz.skel.json", text);
    if (skeleton) {
        // The names come from the parsed skeleton itself, so each lookup asks for an animation the
        // asset lists. Input that yields no skeleton skips this step.
        for (const auto& name : skeleton->AnimationNames()) (void)skeleton->FindAnimation(name);
    }
    return 0;
}
