// Looking up 1,000,000 localized texts in the current language: a generated
// text table of 10,000 keys ("1000".."10999"), looked up in a fixed
// pseudo-random order, through the copying lookup (GetLocalization) and the
// one that hands out the stored text (FindLocalization). One benchmark
// iteration is the whole million.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework_data/localization/localization_manager.h"

namespace {

// Bounds both the generated table and the random index, so every key looked up has a row.
constexpr int kKeys = 10000;
constexpr int kLookups = 1000000;

// Builds the table and the key order outside the timed loops. Both files must be on disk and the
// content root set before Init runs for the language.
struct Fixture {
    Fixture() {
        engine::Log::SetStderrEnabled(false);
        // The process id keeps benchmark processes running at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("brinmor4_loc_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "Config");
        std::string table = "id,text\n";
        for (int i = 0; i < kKeys; ++i) {
            table += std::to_string(1000 + i) + ",Localized text number " + std::to_string(i) + "\n";
        }
        // The file column, lang_en, matches the name of the text table written next.
        engine::WriteFileAtomic(root / "Config/language.csv",
                                "id,file,displayName\nEnglish,lang_en,English\n");
        engine::WriteFileAtomic(root / "Config/lang_en.csv", table);
        engine::ContentPath::SetRoot(root);
        engine::Resources::Clear();
        VyrGame::LocalizationManager::Instance().Init(VyrGame::LanguageId::English, VyrGame::LanguageId::None,
                                                      VyrGame::LanguageId::English);
        // A fixed order that visits keys all over the table.
        keys.reserve(kLookups);
        // A constant seed repeats the same key sequence in every run, so results stay comparable.
        unsigned state = 12345u;
        for (int i = 0; i < kLookups; ++i) {
            // Unsigned arithmetic wraps, which keeps this congruential step well defined.
            state = state * 1664525u + 1013904223u;
            // The shift drops the low bits, which repeat soonest in such a generator. The first
            // state is 87628868; shifted it is 342300, modulo 10000 it is 2300, giving key "3300".
            keys.push_back(std::to_string(1000 + static_cast<int>((state >> 8) % kKeys)));
        }
    }
    ~Fixture() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    // Built in advance so that making the strings is not timed.
    std::vector<std::string> keys;
};

// Constructed on the first call and then shared by both benchmarks; its folder is removed at
// program exit.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_GetLocalizationMillion(benchmark::State& state) {
    Fixture& f = Shared();
    auto& manager = VyrGame::LocalizationManager::Instance();
    for (auto _ : state) {
        std::size_t total = 0;
        // Summing the sizes uses every result, so no lookup can be discarded.
        for (const std::string& key : f.keys) total += manager.GetLocalization(key)->size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_GetLocalizationMillion)->Unit(benchmark::kMillisecond);

void BM_FindLocalizationMillion(benchmark::State& state) {
    Fixture& f = Shared();
    auto& manager = VyrGame::LocalizationManager::Instance();
    for (auto _ : state) {
        std::size_t total = 0;
        // Same keys in the same order as above, leaving the lookup call as the only difference.
        for (const std::string& key : f.keys) total += manager.FindLocalization(key)->size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_FindLocalizationMillion)->Unit(benchmark::kMillisecond);

}  // namespace
