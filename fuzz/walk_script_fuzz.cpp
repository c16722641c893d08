// Walkthrough scripts: the parser that checks a script before anything runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devtools/walkthrough/walk_script.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Brinmor4::walk::ParseScript(text);
    return 0;
}
