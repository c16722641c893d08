// Replies of the compliance services: the settings reply and the holiday
// reply. A reply is outside input; reading one must never crash, and the
// data read from one must write out as JSON.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compliance/settings/anti_setting_data.h"
#include "fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ParseHolidayData(text);
    auto settings = ParseAntiSettingResponse(text);
    if (settings) (void)AntiSettingDataToJson(*settings);
    return 0;
}
