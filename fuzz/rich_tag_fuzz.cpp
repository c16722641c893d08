// Rich-tag expansion of localized texts, with the bundled tag settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework_data/localization/rich_tag_manager.h"
#include "fuzz/fuzz_setup.h"

// libFuzzer runs this once before the first input, so the content root is set before the manager
// is first used.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)VyrGame::RichTagManager::Instance().CovertText(text);
    // Fresh strings for each input, whereas the manager above is shared between inputs.
    std::string tag;
    std::string value;
    VyrGame::RichTagManager::GetTagKeyAndValue(text, tag, value);
    return 0;
}
