// Behaviour-tree files: the reader and the tree built from what it takes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/bt/behavior_tree_asset.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto asset = engine::bt::BehaviorTreeAsset::Read("Fuzz.tree.json", text);
    if (asset) (void)asset->Instantiate({});
    return 0;
}
