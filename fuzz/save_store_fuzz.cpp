// The save store: a store file as the game finds it in its data folder, loaded
// by the file store (decoding, checks, damaged-file handling), and the store
// text with its sections, each section's value read as JSON as the sections do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/json/json_writer.h"
#include "engine/platform/atomic_file.h"
#include "framework_data/save/base_file_save_data.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_data_for_file.h"
#include "fuzz/fuzz_setup.h"

namespace {
std::string g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Brinmor4::fuzz::Setup();
    // A memory-backed folder where there is one: every load writes and syncs files.
    char pattern[] = "/dev/shm/brinmor4-fuzz-XXXXXX";
    char fallback[] = "/tmp/brinmor4-fuzz-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) {
        g_root = pattern;
    } else if (::mkdtemp(fallback) != nullptr) {
        g_root = fallback;
    } else {
        std::abort();
    }
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto store = VyrGame::BaseFileSaveData::ParseStoreText(bytes)) {
        for (const auto& [key, value] : *store)
            if (value.Text()) (void)engine::json::Parse(*value.Text());  // null values hold no text
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(g_root + "/savedatas", ec);
    fs::remove_all(g_root + "/savedatas_backup", ec);
    fs::create_directories(g_root + "/savedatas", ec);
    if (!engine::WriteFileAtomic(g_root + "/savedatas/savedata.sav", bytes).ok) std::abort();
    auto file = VyrGame::BaseSaveData::Create<VyrGame::SaveDataForFile>("", g_root, "savedata", nullptr);
    file->LoadData(VyrGame::BaseSaveData::SuccessHandle([](const std::string&) {}), nullptr);
    return 0;
}
