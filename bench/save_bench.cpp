// Committing and loading a realistic main save store (about 20 KB): the
// store's full save (serialise, write a temporary file, fsync, rename, folder
// sync) beside writing and fsyncing the same bytes directly, and loading the
// file back.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/util/json_util.h"

namespace {

using VyrGame::BaseSaveData;
using VyrGame::SaveDataForFile;

// A main store shaped like the game's: sections' JSON texts under their keys
// (doors, props, puzzles, story, map) and flat flags and counters.
void Fill(BaseSaveData& store) {
    std::map<std::string, bool> doors;
    for (int i = 0; i < 220; ++i) doors["L_" + std::to_string(i / 10) + "_door" + std::to_string(i)] = i % 3 == 0;
    store.SetString("DoorData", VyrGame::JsonUtil::ToJson(doors));
    std::map<std::string, int> props;
    for (int i = 0; i < 260; ++i) props["prop_" + std::to_string(1000 + i)] = i % 4;
    store.SetString("PropData", VyrGame::JsonUtil::ToJson(props));
    std::vector<std::string> solved;
    for (int i = 0; i < 130; ++i) solved.push_back("minigame_" + std::to_string(i) + "_solved");
    store.SetString("MiniGameData", VyrGame::JsonUtil::ToJson(solved));
    std::map<std::string, std::string> story;
    for (int i = 0; i < 110; ++i) story["anim_" + std::to_string(i)] = "played:" + std::to_string(i * 7);
    store.SetString("StoryData", VyrGame::JsonUtil::ToJson(story));
    for (int i = 0; i < 260; ++i) store.SetInt("flag_" + std::to_string(i), i % 2);
    for (int i = 0; i < 70; ++i) store.SetFloat("progress_" + std::to_string(i), static_cast<float>(i) / 7.0f);
}

struct Bench {
    engine::testing::TempFolder folder;
    std::shared_ptr<SaveDataForFile> store;

    Bench() {
        engine::Log::SetStderrEnabled(false);
        store = BaseSaveData::Create<SaveDataForFile>("", folder.Path().string(), "savedata", nullptr);
        store->LoadData(nullptr, nullptr);
        Fill(*store);
        store->SaveDataNow();
    }
};

void BM_CommitMainStore(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.store->SaveDataNow();
        if (b.store->LastSaveFailed()) state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(b.store->JsonData().size());
}
BENCHMARK(BM_CommitMainStore)->Unit(benchmark::kMillisecond);

void BM_SerialiseMainStore(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store->JsonData());
}
BENCHMARK(BM_SerialiseMainStore)->Unit(benchmark::kMicrosecond);

// The same bytes written in place and fsynced: no temporary file, rename or
// folder sync (and no protection against a crash mid-write).
void BM_WriteAndFsyncDirectly(benchmark::State& state) {
    Bench b;
    const std::string bytes = b.store->JsonData();
    const std::string path = (b.folder.Path() / "direct.sav").string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("the direct write failed");
        }
        if (fd >= 0) ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteAndFsyncDirectly)->Unit(benchmark::kMillisecond);

// A store of about `bytes` bytes: section texts (JSON inside a value, so
// every quote is escaped) mixed with flags and a few non-ASCII texts.
void FillTo(BaseSaveData& store, std::size_t bytes) {
    std::size_t size = 0;
    for (int i = 0; size < bytes; ++i) {
        const std::string key = "section_" + std::to_string(i);
        std::string value;
        if (i % 3 == 0) {
            std::map<std::string, int> props;
            for (int j = 0; j < 20; ++j) props["prop_" + std::to_string(i * 20 + j)] = j % 4;
            value = VyrGame::JsonUtil::ToJson(props);
        } else if (i % 3 == 1) {
            value = "played:" + std::to_string(i * 7) + " 门已打开 / the door is open";
        } else {
            value = std::to_string(i % 2);
        }
        size += key.size() + value.size() + 6;
        store.SetString(key, value);
    }
}

struct SizedBench {
    engine::testing::TempFolder folder;
    std::shared_ptr<SaveDataForFile> store;

    explicit SizedBench(std::size_t bytes) {
        engine::Log::SetStderrEnabled(false);
        store = BaseSaveData::Create<SaveDataForFile>("", folder.Path().string(), "savedata", nullptr);
        store->LoadData(nullptr, nullptr);
        FillTo(*store, bytes);
        store->SaveDataNow();
    }
};

// The store's commit at 1 KB, 100 KB and 10 MB as the game makes it: each
// round changes one flag, as play does between two autosaves, and commits
// the whole store (its text, then the durable write below).
void BM_CommitStoreOfSize(benchmark::State& state) {
    SizedBench b(static_cast<std::size_t>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        b.store->SetInt("flag_changed", ++round % 10);
        b.store->SaveDataNow();
        if (b.store->LastSaveFailed()) state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(b.store->JsonData().size());
}
BENCHMARK(BM_CommitStoreOfSize)->Arg(1 << 10)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The commit of a store none of whose members was written before (the
// first commit after a load, or after every member changed): each member's
// text is made, then written.
void BM_CommitFreshStoreOfSize(benchmark::State& state) {
    SizedBench b(static_cast<std::size_t>(state.range(0)));
    const std::string text = b.store->JsonData();
    for (auto _ : state) {
        state.PauseTiming();
        b.store->SetJsonData(text);
        state.ResumeTiming();
        b.store->SaveDataNow();
        if (b.store->LastSaveFailed()) state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CommitFreshStoreOfSize)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The same bytes, already serialised, through the same durable sequence
// written by hand: a new file, write, fsync, close, rename over the target,
// fsync of the folder.
void BM_DurableWriteOfSize(benchmark::State& state) {
    SizedBench b(static_cast<std::size_t>(state.range(0)));
    const std::string bytes = b.store->JsonData();
    const std::string folder = b.folder.Path().string();
    const std::string temp = folder + "/.direct.sav.tmp";
    const std::string path = folder + "/direct.sav";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0) ::close(dir);
        if (!ok) state.SkipWithError("the durable write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DurableWriteOfSize)->Arg(1 << 10)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// Reading the file and taking its data (the load without the write that
// follows every load).
void BM_ReadAndParseMainStore(benchmark::State& state) {
    Bench b;
    const auto path = b.store->GetFilePath("");
    for (auto _ : state) {
        engine::FileReadResult read = engine::ReadWholeFile(path);
        auto data = VyrGame::BaseFileSaveData::ParseStoreText(read.data);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ReadAndParseMainStore)->Unit(benchmark::kMicrosecond);

// The store's whole load: read, parse, the sections' hooks and the save that
// follows every successful load.
void BM_LoadMainStore(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        bool ok = false;
        b.store->LoadData(BaseSaveData::SuccessHandle([&](const std::string&) { ok = true; }), nullptr);
        if (!ok) state.SkipWithError("the load failed");
    }
}
BENCHMARK(BM_LoadMainStore)->Unit(benchmark::kMillisecond);

}  // namespace
