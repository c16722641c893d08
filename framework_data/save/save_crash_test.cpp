// Process-level failures of a saving store: killed at random moments while
// it saves, after every kill the file holds the complete state of one save,
// never a mix or a part; and a write that the kernel refuses half way (the
// file-size limit, as a full disk would) loses nothing already saved.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "framework_data/save/base_file_save_data.h"
#include "framework_data/save/save_data_for_file.h"

namespace VyrGame {
namespace {

namespace fs = std::filesystem;

// The value that save number `i` adds under the key "k<i>".
std::string ValueOf(int i) { return "value " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), '#'); }

// Runs in the child: loads the store and saves it, growing, until killed.
[[noreturn]] void SaveForever(const std::string& root) {
    engine::Log::SetStderrEnabled(false);
    auto store = BaseSaveData::Create<SaveDataForFile>("", root, "savedata", nullptr);
    bool loaded = false;
    store->LoadData(BaseSaveData::SuccessHandle([&](const std::string&) { loaded = true; }), nullptr);
    if (!loaded) ::_exit(3);
    int n = store->GetInt("n", 0);
    for (;;) {
        ++n;
        store->SetString("k" + std::to_string(n), ValueOf(n));
        store->SetInt("n", n);
        store->SaveDataNow();
        if (store->LastSaveFailed()) ::_exit(4);
    }
}

// The number of saves the file holds, after checking it is exactly the state
// of that save; -1 when it is not.
int CheckState(const fs::path& file, std::string& problem) {
    engine::FileReadResult read = engine::ReadWholeFile(file);
    if (read.notFound) return 0;
    if (!read.ok) {
        problem = read.error;
        return -1;
    }
    std::string error;
    auto data = BaseFileSaveData::ParseStoreText(read.data, &error);
    if (!data) {
        problem = "does not parse (" + error + "): " + read.data.substr(0, 200);
        return -1;
    }
    if (data->Empty()) return 0;
    const StoreValue* count = data->Get("n");
    if (count == nullptr || !count->Text()) {
        problem = "no count";
        return -1;
    }
    const int n = std::stoi(*count->Text());
    if (data->Size() != static_cast<std::size_t>(n) + 1) {
        problem = "holds " + std::to_string(data->Size()) + " keys for save " + std::to_string(n);
        return -1;
    }
    for (int i = 1; i <= n; ++i) {
        const StoreValue* value = data->Get("k" + std::to_string(i));
        if (value == nullptr || value->Text() != ValueOf(i)) {
            problem = "entry " + std::to_string(i) + " of save " + std::to_string(n) + " is wrong";
            return -1;
        }
    }
    return n;
}

TEST(SaveCrashTest, AStoreKilledWhileSavingAlwaysHoldsOneWholeSave) {
    engine::testing::TempFolder folder;
    const fs::path file = folder.Path() / "savedatas" / "savedata.sav";
    std::mt19937 random(12345);
    // A save (write, fsync, rename, folder sync) takes a few to some tens of
    // milliseconds on a disk; the kills spread over several saves.
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    constexpr int kKills = 220;
    int last = 0;
    int grew = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.Path().string());
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself with status " << status << " in round " << round;

        std::string problem;
        const int n = CheckState(file, problem);
        ASSERT_GE(n, 0) << "round " << round << ": " << problem;
        // Either the state before the interrupted save or after it: never
        // an earlier one.
        ASSERT_GE(n, last) << "round " << round;
        if (n > last) ++grew;
        last = n;
        // Leftover temporary files of interrupted writes are harmless; clear
        // them so the folder stays small.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().rfind(".savedata.sav.tmp-", 0) == 0) fs::remove(entry.path());
        }
    }
    // The kills landed while the store was saving, not only before it began.
    EXPECT_GT(grew, kKills / 4);
    EXPECT_GT(last, 0);
}


// Runs in the child, under a file-size limit of `limit` bytes: a save that
// needs more fails in the kernel (EFBIG) part way through the write. Returns
// the exit code: 0 when every check held, else the number of the first
// check that did not.
int SaveOverTheLimit(const std::string& root, rlim_t limit) {
    engine::Log::SetStderrEnabled(false);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) return 10;
    auto store = BaseSaveData::Create<SaveDataForFile>("", root, "savedata", nullptr);
    bool loaded = false;
    store->LoadData(BaseSaveData::SuccessHandle([&](const std::string&) { loaded = true; }), nullptr);
    if (!loaded || store->GetString("kept") != "saved before") return 11;
    std::string failure;
    store->OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(
        [&](const std::string&, const std::string& reason) { failure = reason; }));
    store->SetString("big", std::string(static_cast<std::size_t>(limit) * 2, 'x'));
    store->SaveDataNow();
    if (!store->LastSaveFailed()) return 12;
    if (failure.find("cannot write") == std::string::npos) return 13;
    if (!store->IsDirty()) return 14;  // the change stays pending
    // The file still holds the earlier save, and no partial file is left.
    const fs::path folder = fs::path(root) / "savedatas";
    if (engine::ReadWholeFile(folder / "savedata.sav").data != R"({"kept":"saved before"})") return 15;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    if (files != 1) return 16;
    // Room again (the big value goes): the next save writes everything else.
    store->DeleteKey("big");
    store->SetString("after", "1");
    store->SaveDataNow();
    if (store->LastSaveFailed()) return 17;
    if (engine::ReadWholeFile(folder / "savedata.sav").data != R"({"kept":"saved before","after":"1"})") return 18;
    return 0;
}

TEST(SaveCrashTest, AWriteRefusedByTheKernelHalfWayLosesNothingSaved) {
    engine::testing::TempFolder folder;
    {
        auto store = BaseSaveData::Create<SaveDataForFile>("", folder.Path().string(), "savedata", nullptr);
        store->LoadData(nullptr, nullptr);
        store->SetString("kept", "saved before");
        store->SaveDataNow();
        ASSERT_FALSE(store->LastSaveFailed());
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(SaveOverTheLimit(folder.Path().string(), 16 * 1024));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " of the child failed";
    EXPECT_EQ(engine::ReadWholeFile(folder.Path() / "savedatas" / "savedata.sav").data,
              R"({"kept":"saved before","after":"1"})");
}

}  // namespace
}  // namespace VyrGame
