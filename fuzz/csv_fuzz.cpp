// The CSV reader and the table built from it, with every lookup a loader makes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework_data/config/csv.h"
#include "framework_data/config/csv_parser.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

// libFuzzer calls this once per input. A finding is a crash or a sanitizer report, so the parse
// results are thrown away.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)VyrGame::CsvParser::Parse(text);
    (void)VyrGame::CsvParser::CountLineBreaks(text);
    (void)VyrGame::CSV::ParseCSV(text);
    VyrGame::CSV table = VyrGame::CSV::FromBytes("Fuzz", text);
    // Count() bounds the index passed to GetDataByLine. An empty table skips the loop, but the two
    // keyed lookups after it still run.
    for (int i = 0; i < table.Count(); ++i) {
        const auto& row = table.GetDataByLine(i);
        (void)row;
    }
    (void)table.GetLineText("1");
    (void)table.GetValueByLineAndRow("1", "id");
    return 0;
}
