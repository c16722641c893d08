// The JSON helper: parse, then write back; a written text parses to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/json_writer.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::json::ParseResult parsed = engine::json::Parse(text);
    if (!parsed) return 0;
    const std::string written = engine::json::Dump(parsed.value);
    engine::json::ParseResult again = engine::json::Parse(written);
    if (!again || again.value != parsed.value) std::abort();
    return 0;
}
