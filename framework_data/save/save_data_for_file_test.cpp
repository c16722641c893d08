/*
 * Runs a file-backed save store against a real folder and checks both the API results and the
 * exact bytes on disk. Most tests place files by hand, load a store through Load(), change it, let
 * game frames pass or commit at once, and then compare file texts, folder listings and captured
 * log lines. A successful load itself writes the main file, so expected texts and write counts
 * include that first write. The two section classes are shared singletons reset before each test,
 * and time comes from a local clock and frame steps that the tests control.
 */
#include "framework_data/save/save_data_for_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/local_clock.h"
#include "engine/time/time.h"
#include "framework_data/save/des_helper.h"
#include "framework_data/save/sub_save_data.h"
#include "framework_data/save/testing/save_test_fixture.h"
#include "framework_data/util/json_util.h"

namespace VyrGame {
namespace {

// The one error line of a capture (its info lines, such as the files
// written, may come after it).
const std::string& ErrorLine(const engine::LogCapture& log) {
    // Static so that the returned reference stays valid when no error was logged. Otherwise the
    // reference points into the capture and must not outlive it. The first error wins, so callers
    // that mean "the one error" check the count beforehand.
    static const std::string none;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == engine::LogLevel::Error) return e.text;
    return none;
}

namespace fs = std::filesystem;
using testing::SaveTest;

// Uses EXPECT because ASSERT needs a function returning void. After a failed read the test goes on
// with whatever data came back, so a comparison failure may follow this one.
std::string ReadText(const fs::path& path) {
    engine::FileReadResult read = engine::ReadWholeFile(path);
    EXPECT_TRUE(read.ok) << path;
    return read.data;
}

// The JSON helpers' text of a store's dictionary: its keys and texts.
std::string DictionaryJson(const BaseFileSaveData& store) {
    // The optional keeps a null value apart from an empty text, and the ordered map keeps the
    // store's key order. Both matter, because the result is compared byte for byte with the file.
    engine::OrderedMap<std::string, std::optional<std::string>> texts;
    for (const auto& [key, value] : store.CacheData()) texts.Set(key, value.Text());
    return JsonUtil::ToJson(texts);
}

// Makes the parent folders first, so a test can place a file before any store has run. The ASSERT
// leaves just this helper: the calling test continues after a failure.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomic(path, text).ok) << path;
}

// Lists files and subfolders by bare name. The error code is passed so that a folder that does not
// exist gives an empty list instead of an exception.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted, and expected lists must be in byte
    // order too.
    std::sort(names.begin(), names.end());
    return names;
}

// A section standing in for the slot descriptions: its key holds the JSON of
// a dictionary of slot names to texts.
class DescriptionsSection : public SubSaveData<DescriptionsSection> {
  public:
    std::map<std::string, std::string> slots;

  protected:
    // The map goes into the store as a JSON text under one key, so the file holds JSON inside a
    // JSON string. An empty map is stored as the text "{}".
    void OnSaveBeforeHandle(const std::string&) override { Owner()->SetString("SlotDescription", ToJson(slots)); }
    void OnLoadAfterHandle(const std::string&) override {
        slots = LoadJson<std::map<std::string, std::string>>("SlotDescription");
    }
};

// A section that counts the saves that reached it.
class CounterSection : public SubSaveData<CounterSection> {
  public:
    int value = 0;
    // Marks the section dirty without touching the store's dictionary. The value reaches the
    // dictionary when a save calls OnSaveBeforeHandle.
    void Change(int v) {
        value = v;
        SetDirty();
    }

  protected:
    // Runs for saves of a clean section as well, which is why files in these tests gain
    // "Counter":"0" right after a load.
    void OnSaveBeforeHandle(const std::string&) override { Owner()->SetString("Counter", ToJson(value)); }
    // Loading from an empty store has to bring the value back to 0. The failed-write test relies
    // on it, since its second round starts with the 9 left by the first.
    void OnLoadAfterHandle(const std::string&) override { value = LoadJson<int>("Counter"); }
};

// The smallest header of a PNG image of the given size (the file back end
// reads only the header).
std::string PngHeader(int width, int height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [&](std::uint32_t v) {
        // Writes the highest byte first, as PNG requires: 16 becomes 00 00 00 10.
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    // The length of the IHDR data: two 4-byte sizes plus the 5 bytes appended below make 13.
    be32(13);
    png += "IHDR";
    be32(static_cast<std::uint32_t>(width));
    be32(static_cast<std::uint32_t>(height));
    // The explicit length is needed because of the zero bytes: without it the string would end
    // after two bytes.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // checksum, not checked here
    return png;
}

// Adds store creation and a load that reports its outcome to the shared save fixture, and puts the
// section singletons back to their initial state.
class SaveDataForFileTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        // The sections are process-wide objects. Without the reset, a value or dirty flag left by
        // one test would show up in the files of the next.
        CounterSection::Instance() = CounterSection();
        DescriptionsSection::Instance() = DescriptionsSection();
    }

    // Every store made here shares the fixture's root, so stores with different names or user ids
    // sit side by side in one save folder. The backup flag counts only when no setting is passed:
    // a given setting decides autoBackup itself.
    std::shared_ptr<SaveDataForFile> MakeStore(const std::string& name, bool backup = false,
                                               std::shared_ptr<BaseSaveSetting> setting = nullptr,
                                               const std::string& userId = {}) {
        if (!setting && backup) {
            auto file = std::make_shared<SaveSettingForFile>();
            file->autoBackup = true;
            setting = file;
        }
        return BaseSaveData::Create<SaveDataForFile>(userId, Root(), name, setting);
    }
    // Loads and reports whether the load succeeded.
    bool Load(BaseSaveData& store, std::string* reason = nullptr) {
        // The handlers capture these locals by reference, which works because the load reports its
        // result before LoadData returns.
        bool ok = false;
        bool failed = false;
        store.LoadData(BaseSaveData::SuccessHandle([&](const std::string&) { ok = true; }),
                       BaseSaveData::ErrorHandle([&](const std::string&, const std::string& r) {
                           failed = true;
                           if (reason) *reason = r;
                       }));
        // Exactly one handler must have run. Neither (false, false) and both (true, true) fail
        // here alike.
        EXPECT_NE(ok, failed);
        return ok;
    }
};

// Checks path building alone: nothing is loaded or written. The user id becomes part of the file
// name and comes before the slot, giving settings_u1_s2.sav.
TEST_F(SaveDataForFileTest, PathsFollowTheStoreNameUserIdAndSlot) {
    auto store = MakeStore("savedata");
    const std::string root = Root();
    EXPECT_EQ(store->BaseFolderPath(), root);
    EXPECT_EQ(store->InitFileName(), "savedata");
    EXPECT_EQ(store->FolderPath(), root + "/savedatas");
    EXPECT_EQ(store->FileName(), "savedata");
    EXPECT_EQ(store->GetFilePath(""), root + "/savedatas/savedata.sav");
    EXPECT_EQ(store->GetFilePath("s1"), root + "/savedatas/savedata_s1.sav");
    EXPECT_EQ(store->CaptureFolder(), root + "/savedatas/capture/");
    EXPECT_EQ(store->GetCapturePath("s1"), root + "/savedatas/capture/s1.png");
    EXPECT_EQ(store->BackupFolderPath(), root + "/savedatas_backup");

    auto user = MakeStore("settings", false, nullptr, "u1");
    EXPECT_EQ(user->FileName(), "settings_u1");
    EXPECT_EQ(user->GetFilePath("s2"), root + "/savedatas/settings_u1_s2.sav");

    // The backup name is the local date and time, each number unpadded.
    struct Case {
        int y, mo, d, h, mi;
        const char* name;
    };
    for (const Case& c : {Case{2024, 3, 5, 7, 9, "savedata_20243579.sav"},
                          Case{2024, 12, 31, 23, 59, "savedata_202412312359.sav"},
                          Case{2025, 1, 1, 0, 0, "savedata_20251100.sav"}}) {
        // The 42 seconds must not show up in the name, because a backup name goes down to the
        // minute.
        engine::LocalClock::SetFixedLocal(c.y, c.mo, c.d, c.h, c.mi, 42);
        EXPECT_EQ(store->BackupFilePath(), root + "/savedatas_backup/" + c.name);
    }
}

// Loading is enough to create the files: no value is set and no save is requested in this test.
TEST_F(SaveDataForFileTest, AFirstStartWritesTheThreeFilesWithTheirInitialData) {
    auto main = MakeStore("savedata", true);
    auto settings = MakeStore("settings");
    auto slots = MakeStore("slotDescription");
    slots->RegisterSubData(DescriptionsSection::SharedInstance());
    // One after another, as the login loads them.
    ASSERT_TRUE(Load(*main));
    ASSERT_TRUE(Load(*settings));
    ASSERT_TRUE(Load(*slots));

    EXPECT_EQ(Names(SaveFolder()), (std::vector<std::string>{"savedata.sav", "settings.sav", "slotDescription.sav"}));
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), "{}");
    EXPECT_EQ(ReadText(SaveFolder() / "settings.sav"), "{}");
    // The section contributes its empty map as the text "{}", so this file differs from the two
    // stores without sections, which hold a bare empty object.
    EXPECT_EQ(ReadText(SaveFolder() / "slotDescription.sav"), R"({"SlotDescription":"{}"})");
    // Nothing existed to back up.
    EXPECT_FALSE(fs::exists(BackupFolder()));
    // A save file is readable and writable by its owner alone. The mask keeps the nine permission
    // bits and ignores special bits the file system may add.
    EXPECT_EQ(fs::status(SaveFolder() / "savedata.sav").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveDataForFileTest, ValuesAreStoredAsTheirInvariantTexts) {
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    struct Case {
        const char* key;
        float value;
        const char* text;
    };
    // Floats keep at most seven significant digits: 12345678 is rounded to 1.234568E+07 and a
    // third becomes 0.3333333. Negative zero loses its sign.
    const Case floats[] = {
        {"half", 0.5f, "0.5"},
        {"one", 1.0f, "1"},
        {"small", 1e-5f, "1E-05"},
        {"large", 12345678.0f, "1.234568E+07"},
        {"third", 1.0f / 3.0f, "0.3333333"},
        {"negativeZero", -0.0f, "0"},
        {"quarter", 0.25f, "0.25"},
    };
    for (const Case& c : floats) store->SetFloat(c.key, c.value);
    store->SetInt("minusOne", -1);
    store->SetBool("yes", true);
    store->SetString("name", "第二天 \"quoted\"");
    store->SaveDataNow();
    // Members appear in the order in which they were set, and numbers and booleans are JSON
    // strings, since the format allows no other value type apart from null.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"),
              R"({"half":"0.5","one":"1","small":"1E-05","large":"1.234568E+07","third":"0.3333333",)"
              R"("negativeZero":"0","quarter":"0.25","minusOne":"-1","yes":"1","name":"第二天 \"quoted\""})");
    // The stored text is what GetString returns for a float key, so the rounding is visible in
    // memory as well as in the file.
    for (const Case& c : floats) EXPECT_EQ(store->GetString(c.key), c.text) << c.key;
}

// Compares the store's own text writer with the general JSON helpers on awkward input, then parses
// the text back. The two must agree byte for byte.
TEST_F(SaveDataForFileTest, TheFileTextIsTheJsonHelpersTextOfTheDictionary) {
    auto store = MakeStore("savedata");
    EXPECT_EQ(store->JsonData(), "{}");
    EXPECT_EQ(DictionaryJson(*store), "{}");
    // A quote in the key, and a backslash, a newline and a control character in the value, all
    // have to be escaped.
    store->SetString("quote\"key", "a\\b\n\x01");
    store->SetString("", "");
    // The UTF-8 bytes of U+2028 and U+0085, two line separators that JSON writers may treat
    // differently from ordinary characters.
    store->SetString("sep", "\xE2\x80\xA8\xC2\x85");
    // Not valid UTF-8: a byte that can't start a character, then a lead byte without its
    // continuation. The text built from it must still parse, so the checks after parsing compare
    // the keys and one intact value.
    store->SetString("bad", "\xff\xc3");
    store->SetString("section", R"({"doors":{"L_1":true}})");
    store->SetString("中文", "第二天");
    EXPECT_EQ(store->JsonData(), DictionaryJson(*store));
    auto back = BaseFileSaveData::ParseStoreText(store->JsonData());
    ASSERT_TRUE(back);
    // Key order must survive the round trip, and so must the empty key.
    EXPECT_EQ(back->Keys(), store->CacheData().Keys());
    EXPECT_EQ(back->Get("section")->Text(), R"({"doors":{"L_1":true}})");
}

// A large store goes to the file in parts as it is written: members and
// long texts that cross the parts' ends give the same bytes as the whole text.
TEST_F(SaveDataForFileTest, ALargeStoreIsWrittenAsItsWholeText) {
    auto store = MakeStore("savedata");
    // 30000 entries make about 829,000 bytes. Escaping the four quotes of each entry adds 120,000
    // more once the section is stored as a string.
    std::string section = "{";
    for (int i = 0; i < 30000; ++i) section += "\"door_" + std::to_string(i) + "\":\"门已打开\",";
    section += "\"end\":\"\xE2\x80\xA8\"}";
    store->SetString("big section", section);
    // The quotes around the number have to be escaped too, so many short members with escapes
    // follow the single huge one.
    for (int i = 0; i < 3000; ++i) store->SetString("flag_" + std::to_string(i), "\"" + std::to_string(i) + "\"");
    // The cut counts bytes: byte 70000 falls after two of the three bytes of the second character
    // in door_2633's text. The value therefore ends in broken UTF-8, which both writers must treat
    // alike.
    store->SetString("tail", section.substr(0, 70000));
    store->SaveDataNow();
    ASSERT_FALSE(store->LastSaveFailed());
    const auto file = engine::ReadWholeFile(store->GetFilePath(""));
    ASSERT_TRUE(file.ok) << file.error;
    // The section gives about 949,000 bytes, the flags 67,000 and the tail 80,000, just above the
    // 1,048,576 asked for here. Dropping any one of them would fail this check.
    EXPECT_GT(file.data.size(), std::size_t{1} << 20);
    EXPECT_EQ(file.data, DictionaryJson(*store));
    EXPECT_EQ(file.data, store->JsonData());

    // A part that fails half way fails the commit: the file stays as it was,
    // no temporary is left, and the next commit writes the change.
    store->SetString("tail", "changed");
    // One write fails at the Write stage, and the commit after it goes through again.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    store->SaveDataNow();
    EXPECT_TRUE(store->LastSaveFailed());
    EXPECT_EQ(engine::ReadWholeFile(store->GetFilePath("")).data, file.data);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store->FolderPath())) {
        names.push_back(entry.path().filename().string());
    }
    // The iterator also lists names starting with a dot, so a leftover temporary file would appear
    // here.
    EXPECT_EQ(names, std::vector<std::string>{"savedata.sav"});
    // No new change is made before this commit: the one that failed is still in the dictionary and
    // has to reach the file now.
    store->SaveDataNow();
    ASSERT_FALSE(store->LastSaveFailed());
    EXPECT_EQ(engine::ReadWholeFile(store->GetFilePath("")).data, store->JsonData());
}

// Each commit reuses the text kept from the last one: whatever changes
// between commits (a value, a key gone and back, a new text loaded,
// everything deleted, long and many members, changes one at a time until the
// text is built again, the first member changed or gone) is written as it is
// now.
TEST_F(SaveDataForFileTest, EveryCommitWritesTheDictionaryAsItIsNow) {
    auto store = MakeStore("savedata");
    // 300 KiB of quotes, 307,200 characters, each escaped with a backslash, so the member's text
    // doubles to 614,400 bytes.
    const std::string longText(300 << 10, '"');
    // Hides the fixture's Step() inside this test, so no frames can be stepped here: each commit
    // is an explicit SaveDataNow().
    struct Step {
        const char* what;
        std::function<void(SaveDataForFile&)> change;
    };
    // The steps run in this order on one store, and each builds on the data of the one before.
    // Moving or removing a step changes what the later ones exercise and the text expected at the
    // end.
    const Step steps[] = {
        {"first values",
         [](SaveDataForFile& s) {
             s.SetString("a", "one");
             s.SetString("section", R"({"doors":{"L_1":true}})");
             s.SetString("中文", "第二天");
         }},
        {"a value changed", [](SaveDataForFile& s) { s.SetString("section", R"({"doors":{"L_1":false}})"); }},
        {"the same value again", [](SaveDataForFile& s) { s.SetString("a", "one"); }},
        {"a key gone", [](SaveDataForFile& s) { s.DeleteKey("a"); }},
        {"the key back, last", [](SaveDataForFile& s) { s.SetString("a", "two\n"); }},
        {"a long member", [&](SaveDataForFile& s) { s.SetString("long", longText); }},
        {"the long member changed", [&](SaveDataForFile& s) { s.SetString("long", longText + "x"); }},
        {"a new text loaded",
         [](SaveDataForFile& s) { s.SetJsonData(R"({"section":"{}","a":null,"b":"\"b\""})"); }},
        {"everything deleted", [](SaveDataForFile& s) { s.DeleteAll(); }},
        {"a value after that", [](SaveDataForFile& s) { s.SetString("section", "[]"); }},
        {"many members", [](SaveDataForFile& s) {
             for (int i = 0; i < 400; ++i) s.SetString("m" + std::to_string(i), "\"" + std::to_string(i) + "\"");
         }},
        {"changes one at a time", [&](SaveDataForFile& s) {
             // Each commit adds one member; enough of them build the text again.
             for (int i = 0; i < 400; i += 3) {
                 // Stepping by 3 gives 134 commits with one changed member each, for m0, m3, up to
                 // m399. Every commit is compared, so a reused text that goes stale is caught at
                 // the change that caused it.
                 s.SetString("m" + std::to_string(i), "changed " + std::to_string(i));
                 s.SaveDataNow();
                 // Inside the lambda this ASSERT ends just the lambda. The loop below then still
                 // commits and compares the store.
                 ASSERT_EQ(ReadText(s.GetFilePath("")), DictionaryJson(s)) << i;
             }
         }},
        {"the first member changed", [](SaveDataForFile& s) { s.SetString("section", "{}"); }},
        {"the first member gone", [](SaveDataForFile& s) { s.DeleteKey("section"); }},
        {"every other member gone", [](SaveDataForFile& s) {
             // Removes the even numbers, among them m0, which became the first member when
             // "section" was deleted in the step before.
             for (int i = 0; i < 400; i += 2) s.DeleteKey("m" + std::to_string(i));
         }},
    };
    for (const Step& step : steps) {
        step.change(*store);
        store->SaveDataNow();
        ASSERT_FALSE(store->LastSaveFailed()) << step.what;
        EXPECT_EQ(ReadText(store->GetFilePath("")), DictionaryJson(*store)) << step.what;
        // The text in memory is compared as well as the file, because both are served from text
        // the store keeps between commits.
        EXPECT_EQ(store->JsonData(), DictionaryJson(*store)) << step.what;
    }
    // m1 is odd and not a multiple of 3, so it stays with its first value; m3 was changed and
    // stays; m0 and m2 are gone.
    EXPECT_TRUE(ReadText(store->GetFilePath("")).starts_with(R"({"m1":"\"1\"","m3":"changed 3",)"));
}

// The default stands in for an absent key alone. A key whose text doesn't parse gives zero, so the
// 3 passed as default must not come back for "word".
TEST_F(SaveDataForFileTest, NumericReadsOfTextThatIsNotANumberGiveZero) {
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    store->SetString("word", "abc");
    store->SetString("fraction", "1.5");
    EXPECT_FLOAT_EQ(store->GetFloat("word", 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("missing", 3.0f), 3.0f);
    EXPECT_EQ(store->GetInt("word", 3), 0);
    // An integer read doesn't truncate a fraction: "1.5" gives 0, not 1.
    EXPECT_EQ(store->GetInt("fraction", 3), 0);
    EXPECT_EQ(store->GetInt("missing", 3), 3);
    EXPECT_FLOAT_EQ(store->GetFloat("fraction", 3.0f), 1.5f);
}

// The interval is counted from the last write, not from the first change, and changes made in
// between share a single write.
TEST_F(SaveDataForFileTest, TwoChangesWithinTheIntervalMakeOneWriteAtTheIntervalsEnd) {
    Step();
    auto store = MakeStore("savedata");
    std::vector<double> writes;
    // Added before the load so that the load's own write is recorded as the first entry.
    store->OnSaveSuccessHandle.Add(
        engine::Delegate<std::string>([&](const std::string&) { writes.push_back(engine::Time::timeAsDouble()); }));
    const double loadedAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(Load(*store));
    ASSERT_EQ(writes.size(), 1u);  // each load writes at once
    Step(10);
    store->SetInt("a", 1);
    Step(10);
    store->SetInt("b", 2);
    // Steps until the second write and stops at 100 frames, so a write that never comes fails the
    // next assertion instead of hanging the test.
    for (int frame = 0; frame < 100 && writes.size() < 2; ++frame) Step();
    ASSERT_EQ(writes.size(), 2u);
    // The changes came 10 and 20 frames after the load, yet the write lands 5 seconds of game time
    // after the load.
    EXPECT_NEAR(writes[1], loadedAt + 5.0, 1e-6);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1","b":"2"})");
    Step(100);
    // With nothing dirty, elapsed intervals cause no write.
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_FALSE(store->IsDirty());

    // A change later than the interval is written on the next frame.
    store->SetInt("c", 3);
    Step();
    EXPECT_EQ(writes.size(), 3u);
}

// The interval runs on scaled game time. With the time scale at 0, any number of frames leaves the
// change pending in memory.
TEST_F(SaveDataForFileTest, NothingIsWrittenWhileGameTimeStandsStill) {
    auto store = MakeStore("savedata");
    int writes = 0;
    store->OnSaveSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string&) { ++writes; }));
    ASSERT_TRUE(Load(*store));
    SetTimeScale(0.0);
    store->SetInt("a", 1);
    Step(600);
    // The one write counted is the load's. Afterwards 51 frames at normal speed pass the interval
    // and bring the second.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), "{}");
    SetTimeScale(1.0);
    Step(51);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1"})");
}

TEST_F(SaveDataForFileTest, ADirtySectionIsSavedByTheIntervalCheck) {
    auto store = MakeStore("savedata");
    store->RegisterSubData(CounterSection::SharedInstance());
    ASSERT_TRUE(Load(*store));
    CounterSection::Instance().Change(4);
    // The store itself has no changed key here: it reports dirty because one of its registered
    // sections is.
    EXPECT_TRUE(store->IsDirty());
    Step(51);
    // A successful save clears the section's flag too, otherwise the store would stay dirty and
    // write again at each interval.
    EXPECT_FALSE(CounterSection::Instance().IsDirty());
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"Counter":"4"})");
}

// Repeats one scenario for a failure at each of four stages of the atomic write. At every stage
// the old file must stay whole and the changes must stay pending.
TEST_F(SaveDataForFileTest, AFailedWriteLosesNothingAndTheNextIntervalRetries) {
    const engine::AtomicFileFaults::Stage stages[] = {
        engine::AtomicFileFaults::Stage::Create, engine::AtomicFileFaults::Stage::Write,
        engine::AtomicFileFaults::Stage::Sync, engine::AtomicFileFaults::Stage::Rename};
    for (const auto stage : stages) {
        SCOPED_TRACE(static_cast<int>(stage));
        // Starts the round without the file of the previous one. The counter still holds 9 from
        // that round, and loading the empty store resets it, which the expected "Counter":"0"
        // below confirms.
        fs::remove_all(SaveFolder());
        auto store = MakeStore("savedata");
        store->RegisterSubData(CounterSection::SharedInstance());
        ASSERT_TRUE(Load(*store));
        store->SetString("kept", "yes");
        store->SaveDataNow();
        const std::string saved = ReadText(SaveFolder() / "savedata.sav");
        ASSERT_EQ(saved, R"({"Counter":"0","kept":"yes"})");

        std::vector<std::string> failures;
        store->OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(
            [&](const std::string&, const std::string& reason) { failures.push_back(reason); }));
        store->SetString("new", "1");
        CounterSection::Instance().Change(9);
        // Armed after the good save above, so the failure hits the interval's own commit and the
        // retry then succeeds.
        engine::AtomicFileFaults::FailNextWrites(1, stage);
        {
            engine::LogCapture log;
            Step(51);
            // Exactly one failure in 51 frames: a failed commit waits for the next interval
            // instead of trying again on every frame.
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_TRUE(log.Has(engine::LogLevel::Error, "存档保存失败：" + failures[0]));
        }
        // The file holds what was saved before, whole; nothing else is left.
        EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), saved);
        EXPECT_EQ(Names(SaveFolder()), std::vector<std::string>{"savedata.sav"});
        EXPECT_TRUE(store->IsDirty());
        // Section and store must both stay dirty, because these flags are what makes the next
        // interval try again.
        EXPECT_TRUE(CounterSection::Instance().IsDirty());
        EXPECT_FALSE(store->IsSaving());

        // The failed attempt starts a new interval, so 50 more frames bring the retry, without any
        // further change to the store.
        Step(50);
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"Counter":"9","kept":"yes","new":"1"})");
        EXPECT_FALSE(store->IsDirty());
        EXPECT_FALSE(CounterSection::Instance().IsDirty());
        // Takes the store off the frame driver. Left there, it would go on being updated during
        // the next round, which uses the same file path.
        store->Dispose();
    }
}

// The store makes its folder once; a folder removed since (or replaced by a
// file) is made again on the next save, or the save fails and stays dirty.
TEST_F(SaveDataForFileTest, ASaveFolderRemovedBetweenSavesIsMadeAgain) {
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    store->SetString("a", "1");
    store->SaveDataNow();
    ASSERT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1"})");

    fs::remove_all(SaveFolder());
    store->SetString("b", "2");
    // The store remembers that it made the folder and tries the write directly. That attempt
    // fails, so the folder is made again and the write repeated within the same save.
    store->SaveDataNow();
    EXPECT_FALSE(store->LastSaveFailed());
    // The key saved earlier is back as well, because the whole dictionary is written, not just
    // what changed.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1","b":"2"})");

    fs::remove_all(SaveFolder());
    // This path is the save folder itself, now taken by a plain file. The folder can't be made
    // again, so the second attempt has no way to succeed.
    WriteText(SaveFolder().parent_path() / "savedatas", "not a folder");
    store->SetString("c", "3");
    {
        engine::LogCapture log;
        store->SaveDataNow();
        EXPECT_TRUE(store->LastSaveFailed());
        EXPECT_TRUE(store->IsDirty());
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
    fs::remove(SaveFolder());
    // With the obstacle gone, the pending "c" is written without being set again.
    store->SaveDataNow();
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1","b":"2","c":"3"})");
    store->Dispose();
}

TEST_F(SaveDataForFileTest, TheMainFileIsBackedUpBeforeEachLoadUnderTheLocalTime) {
    const std::string original = R"({"progress":"7"})";
    WriteText(SaveFolder() / "savedata.sav", original);
    // The second argument group is hour, minute and second. This test moves the minute to get new
    // backup names and the second to stay within one.
    engine::LocalClock::SetFixedLocal(2024, 3, 5, 7, 9, 1);
    auto store = MakeStore("savedata", true);
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("progress"), "7");
    EXPECT_EQ(Names(BackupFolder()), std::vector<std::string>{"savedata_20243579.sav"});
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_20243579.sav"), original);

    // A later load in the same minute keeps the first copy of that minute:
    // it may be the only one of data the first run went on without.
    store->SetString("progress", "8");
    store->SaveDataNow();
    engine::LocalClock::SetFixedLocal(2024, 3, 5, 7, 9, 50);
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("progress"), "8");
    EXPECT_EQ(Names(BackupFolder()), std::vector<std::string>{"savedata_20243579.sav"});
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_20243579.sav"), original);

    // The next minute has its own copy.
    engine::LocalClock::SetFixedLocal(2024, 3, 5, 7, 10, 2);
    ASSERT_TRUE(Load(*store));
    // Byte order puts 07:10 ("...35710") before 07:09 ("...3579"). Unpadded names don't sort by
    // time, which is why a restore goes by modification time instead.
    EXPECT_EQ(Names(BackupFolder()), (std::vector<std::string>{"savedata_202435710.sav", "savedata_20243579.sav"}));
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_202435710.sav"), R"({"progress":"8"})");

    // Stores without the backup setting make none.
    WriteText(SaveFolder() / "settings.sav", "{}");
    auto settings = MakeStore("settings");
    ASSERT_TRUE(Load(*settings));
    EXPECT_EQ(Names(BackupFolder()), (std::vector<std::string>{"savedata_202435710.sav", "savedata_20243579.sav"}));
}

TEST_F(SaveDataForFileTest, ABackupThatCannotBeMadeIsLoggedAndTheLoadGoesOn) {
    WriteText(SaveFolder() / "savedata.sav", R"({"a":"1"})");
    // A plain file takes the place of the backup folder, so the folder can't be created and the
    // copy fails.
    WriteText(BackupFolder(), "a file where the folder should be");
    auto store = MakeStore("savedata", true);
    engine::LogCapture log;
    // A failed backup costs one error line and nothing else: the main file itself was readable, so
    // its data is taken.
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Save backup failed: "));
}

TEST_F(SaveDataForFileTest, LoadingASlotBacksItUpUnderTheMainNameAndRewritesTheMainFile) {
    WriteText(SaveFolder() / "savedata.sav", R"({"day":"1"})");
    WriteText(SaveFolder() / "savedata_s1.sav", R"({"day":"2"})");
    auto store = MakeStore("savedata", true);
    store->RegisterSubData(CounterSection::SharedInstance());
    ASSERT_TRUE(Load(*store));
    // Moves the clock from the main load's minute to 08:00, so the slot's backup gets a name of
    // its own, ending in 2024 3 5 8 0.
    engine::LocalClock::SetFixedLocal(2024, 3, 5, 8, 0);
    std::string loadedSlot;
    store->LoadSlot("s1", BaseSaveData::SuccessHandle([&](const std::string& slot) { loadedSlot = slot; }), nullptr);
    EXPECT_EQ(loadedSlot, "s1");
    EXPECT_EQ(store->GetString("day"), "2");
    // The backup name carries no slot name, so the copy of a slot can't be told from one of the
    // main file by its name.
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_20243580.sav"), R"({"day":"2"})");
    // The post-load save wrote the slot's data (and the sections) into the main file.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"day":"2","Counter":"0"})");
    // The slot file is just read: it gains no "Counter", unlike the main file that the load
    // writes.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata_s1.sav"), R"({"day":"2"})");
}

// A slot save writes the current data elsewhere and must leave the main file's text, dirty flags
// and save schedule as they were.
TEST_F(SaveDataForFileTest, ASlotSaveWritesTheSlotAndPictureAndKeepsTheMainChangesPending) {
    auto store = MakeStore("savedata");
    store->RegisterSubData(CounterSection::SharedInstance());
    ASSERT_TRUE(Load(*store));
    // Moves game time away from the load, so a schedule restarted by the slot save would differ
    // from the one recorded below.
    Step(20);
    const std::string mainBefore = ReadText(SaveFolder() / "savedata.sav");
    const double nextBefore = store->NextSaveTime();
    store->SetString("day", "3");
    CounterSection::Instance().Change(5);

    auto param = std::make_shared<SlotSaveParam>();
    param->icon = SlotPicture::FromPng(PngHeader(16, 9));
    ASSERT_TRUE(param->icon);
    std::string saved;
    store->SaveSlot("s1", param, BaseSaveData::SuccessHandle([&](const std::string& slot) { saved = slot; }),
                    nullptr);
    EXPECT_EQ(saved, "s1");
    // "Counter" comes first because the save after the load already put it in the dictionary,
    // before "day" was set. The section's new value is gathered for a slot save too.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata_s1.sav"), R"({"Counter":"5","day":"3"})");
    EXPECT_EQ(ReadText(SaveFolder() / "capture" / "s1.png"), PngHeader(16, 9));
    // Only the slot received the data: the main file's changes stay pending.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), mainBefore);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_TRUE(CounterSection::Instance().IsDirty());
    EXPECT_EQ(store->NextSaveTime(), nextBefore);
    // With the 20 frames stepped earlier this makes 60 since the load, enough to pass the interval
    // and write the pending changes.
    Step(40);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"Counter":"5","day":"3"})");

    EXPECT_TRUE(store->HasSlot("s1"));
    auto back = store->Internal_LoadSlotSaveParam("s1");
    ASSERT_TRUE(back && back->icon);
    EXPECT_EQ(back->icon->Width(), 16);
    EXPECT_EQ(back->icon->Height(), 9);
    auto none = store->Internal_LoadSlotSaveParam("s2");
    // A slot without a picture still gives a parameter object, with an empty icon.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->icon);

    // Deleting the slot removes its file; the picture stays. A missing slot
    // deletes successfully too.
    int deleted = 0;
    store->DeleteSlot("s1", BaseSaveData::SuccessHandle([&](const std::string&) { ++deleted; }), nullptr);
    store->DeleteSlot("s9", BaseSaveData::SuccessHandle([&](const std::string&) { ++deleted; }), nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(store->HasSlot("s1"));
    EXPECT_TRUE(fs::exists(SaveFolder() / "capture" / "s1.png"));
}

TEST_F(SaveDataForFileTest, ADamagedPictureIsLoggedAndReadsAsNone) {
    auto store = MakeStore("savedata");
    WriteText(SaveFolder() / "capture" / "s1.png", "not a picture");
    engine::LogCapture log;
    // A picture that can't be decoded reads as null with an error naming the slot, while the
    // absent s2 below reads as null without a line, so one entry remains in total.
    EXPECT_EQ(store->LoadSlotCapture("s1"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "截图读取失败：s1====not a PNG image (too short)"));
    EXPECT_EQ(store->LoadSlotCapture("s2"), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

// Names that could leave the save folder or make an odd file name are refused by slot save, slot
// load and the slot check alike.
TEST_F(SaveDataForFileTest, UnsafeSlotNamesAndUserIdsAreRefusedAndWriteNothing) {
    engine::LogCapture quiet;
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    const auto before = Names(SaveFolder());
    // 65 characters is one over the limit. The name with a zero byte needs its explicit length:
    // built from the plain literal it would be just "a", a valid name.
    const std::string names[] = {"../x", "a/b", "s 1", "s.1", std::string(65, 'a'), std::string("a\0b", 3), "槽"};
    for (const std::string& name : names) {
        std::string reason;
        bool succeeded = false;
        engine::LogCapture log;
        store->SaveSlot(name, nullptr, BaseSaveData::SuccessHandle([&](const std::string&) { succeeded = true; }),
                        BaseSaveData::ErrorHandle([&](const std::string&, const std::string& r) { reason = r; }));
        EXPECT_FALSE(succeeded) << name;
        // The reason must say that the slot name is at fault, so that the caller can tell this
        // from a failed write.
        EXPECT_NE(reason.find("slot name"), std::string::npos) << name << ": " << reason;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << name;
        EXPECT_FALSE(store->HasSlot(name));
        std::string loadReason;
        store->LoadSlot(name, nullptr,
                        BaseSaveData::ErrorHandle([&](const std::string&, const std::string& r) { loadReason = r; }));
        EXPECT_EQ(loadReason.rfind("存档读取失败:", 0), 0u) << loadReason;
    }
    EXPECT_EQ(Names(SaveFolder()), before);
    EXPECT_FALSE(fs::exists(folder_.Path() / "x.sav"));
    // A name of 64 safe characters is fine.
    store->SaveSlot(std::string(64, 'b'), nullptr, nullptr, nullptr);
    EXPECT_TRUE(store->HasSlot(std::string(64, 'b')));

    // Creating a store with a bad user id succeeds. The id is refused when the store is loaded.
    auto bad = MakeStore("savedata", false, nullptr, "../u");
    std::string reason;
    EXPECT_FALSE(Load(*bad, &reason));
    EXPECT_NE(reason.find("user id"), std::string::npos);
}

// Covers the byte form, a text preceded by its length in bytes, first through the two conversion
// functions and then through a load.
TEST_F(SaveDataForFileTest, TheLengthPrefixedFormIsReadAsAFallback) {
    const std::string text = R"({"a":"门"})";
    const std::string bytes = BaseFileSaveData::ToLengthPrefixed(text);
    // The text has 11 bytes, since the one Chinese character takes 3, so the length fits in a
    // single byte.
    EXPECT_EQ(bytes[0], static_cast<char>(text.size()));
    EXPECT_EQ(BaseFileSaveData::FromLengthPrefixed(bytes), text);
    const std::string longText(300, 'x');
    const std::string longBytes = BaseFileSaveData::ToLengthPrefixed(longText);
    // Lengths are written seven bits at a time, lowest first, with the top bit meaning that more
    // follow. 300 is 2 * 128 + 44, so the bytes are 44 + 128 = 0xAC and then 2.
    EXPECT_EQ(longBytes.substr(0, 2), std::string("\xAC\x02", 2));
    EXPECT_EQ(BaseFileSaveData::FromLengthPrefixed(longBytes), longText);
    // Cut to 100 bytes, the text holds 98 of the 300 the prefix promises, so the conversion gives
    // no value.
    EXPECT_FALSE(BaseFileSaveData::FromLengthPrefixed(longBytes.substr(0, 100)));
    // Every byte says that another follows, so the length never ends and must be refused.
    EXPECT_FALSE(BaseFileSaveData::FromLengthPrefixed(std::string("\x80\x80\x80\x80\x80\x80", 6)));

    WriteText(SaveFolder() / "savedata.sav", bytes);
    auto setting = std::make_shared<SaveSettingForFile>();
    setting->debugMode = true;
    auto store = MakeStore("savedata", false, setting);
    engine::LogCapture log;
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("a"), "门");
    const std::string path = store->GetFilePath("");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Debug Slot_]:发现存档：" + path));
    // For this form the logged amount is the number of bytes, prefix included.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Debug Slot_]:读取byte存档成功：" + path + "===数据量:" +
                                                    std::to_string(bytes.size())));
    EXPECT_EQ(store->JsonBytes(), bytes);
}

TEST_F(SaveDataForFileTest, DebugModeLogsTheReadAndTheWrite) {
    auto setting = std::make_shared<SaveSettingForFile>();
    setting->debugMode = true;
    auto store = MakeStore("savedata", false, setting);
    const std::string path = store->GetFilePath("");
    {
        engine::LogCapture log;
        ASSERT_TRUE(Load(*store));
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Debug Slot_]:未找到存档文件：" + path));
        // The store was empty, so the text logged by the load's own save is "{}".
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Debug Slot_]:存档保存成功：{}"));
    }
    engine::LogCapture log;
    store->SetString("名", "值");
    store->SaveDataNow();
    ASSERT_TRUE(Load(*store));
    // The length counts UTF-16 units, as the text's length.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[Debug Slot_]:读取txt存档成功：" + path + "===数据量:9"));
}

TEST_F(SaveDataForFileTest, ALeadingByteOrderMarkIsSkippedAndNeverWritten) {
    WriteText(SaveFolder() / "savedata.sav", "\xEF\xBB\xBF{\"a\":\"1\"}");
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("a"), "1");
    // The file changes without a save request, because the load writes it again in the store's own
    // form, without the mark.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1"})");
}

// Each damaged file gives a clear error and a playable store, and the file is
// kept in the backup folder, never written over.
TEST_F(SaveDataForFileTest, DamagedMainFilesAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;  // part of the logged error
    };
    // Covers each way a file can be readable yet unusable: no content, broken syntax, broken
    // encoding, and valid JSON of the wrong shape. The reason texts are matched as parts of the
    // logged line.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"byte-order mark only", "\xEF\xBB\xBF", "the file is empty"},
        {"truncated", R"({"progress":"7","door)", "not JSON"},
        {"not JSON", "PK\x03\x04 binary junk", "not JSON"},
        {"invalid UTF-8", "{\"a\":\"\xff\xfe\"}", "not JSON"},
        {"not an object", R"(["a","b"])", "not a JSON object"},
        {"value of the wrong type", R"({"progress":7})", "the value of \"progress\" is not a string"},
        {"nested object value", R"({"door":{"open":"1"}})", "is not a string"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SaveFolder());
        // Empties the backup folder so that nothing can be restored and the listing below shows
        // what this round put there.
        fs::remove_all(BackupFolder());
        engine::LocalClock::SetFixedLocal(2024, 3, 5, 7, 9, n++);
        WriteText(SaveFolder() / "savedata.sav", c.content);
        // Backups are on, so the listing below also proves that the damaged file wasn't copied
        // under a normal backup name.
        auto store = MakeStore("savedata", true);
        engine::LogCapture log;
        ASSERT_TRUE(Load(*store));
        ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        const std::string& error = ErrorLine(log);
        EXPECT_EQ(error.rfind("存档读取失败:" + store->GetFilePath(""), 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("the store starts empty"), std::string::npos) << error;
        // The damaged bytes are kept, and only they went to the backup folder.
        char stamp[64];
        // Unlike backup names, this stamp is padded and includes seconds. The clock was set with
        // n++, so n - 1 is the second used in this round.
        std::snprintf(stamp, sizeof stamp, "savedata_202403050709%02d_unreadable.sav", n - 1);
        EXPECT_EQ(Names(BackupFolder()), std::vector<std::string>{stamp});
        EXPECT_EQ(ReadText(BackupFolder() / stamp), c.content);
        EXPECT_NE(error.find(stamp), std::string::npos) << error;
        // Playable: prepared, empty, written again as a clean file.
        EXPECT_TRUE(store->IsLoaded());
        EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), "{}");
        store->SetString("new", "1");
        store->SaveDataNow();
        EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"new":"1"})");
        store->Dispose();
    }
}

TEST_F(SaveDataForFileTest, AHugeFileIsNotReadButKeptAside) {
    const fs::path path = SaveFolder() / "savedata.sav";
    WriteText(path, "{");
    // One byte over the limit, so the size check must reject the file before its content matters.
    // The content after "{" would not be valid JSON either.
    fs::resize_file(path, SaveDataForFile::kMaxFileBytes + 1);  // sparse: cheap
    auto store = MakeStore("savedata", true);
    engine::LogCapture log;
    ASSERT_TRUE(Load(*store));
    EXPECT_TRUE(log.Contains("the file is too large (67108865 bytes, at most 67108864)"));
    // This test sets no clock, so the stamp is the fixture's time, 5 March 2024 07:09:30.
    ASSERT_EQ(Names(BackupFolder()), std::vector<std::string>{"savedata_20240305070930_unreadable.sav"});
    EXPECT_EQ(fs::file_size(BackupFolder() / "savedata_20240305070930_unreadable.sav"),
              SaveDataForFile::kMaxFileBytes + 1);
    EXPECT_EQ(ReadText(path), "{}");
}

TEST_F(SaveDataForFileTest, ADamagedMainFileIsRestoredFromTheNewestCleanBackup) {
    const auto now = fs::file_time_type::clock::now();
    WriteText(BackupFolder() / "savedata_2024111.sav", R"({"day":"old"})");
    WriteText(BackupFolder() / "savedata_2024222.sav", R"({"day":"newer"})");
    WriteText(BackupFolder() / "savedata_2024333.sav", "garbage");
    // This one and the settings backup keep the time at which they are written here, newer than
    // the three dated below. A search that looked for names starting with "savedata_" would
    // wrongly pick this one.
    WriteText(BackupFolder() / "savedata_s1_2024444.sav", R"({"day":"not this store"})");
    WriteText(BackupFolder() / "settings_2024555.sav", R"({"day":"another store"})");
    fs::last_write_time(BackupFolder() / "savedata_2024111.sav", now - std::chrono::hours(3));
    fs::last_write_time(BackupFolder() / "savedata_2024222.sav", now - std::chrono::hours(2));
    // The newest backup of this store is the garbage one, so the search must skip it and go on to
    // the one from two hours ago.
    fs::last_write_time(BackupFolder() / "savedata_2024333.sav", now - std::chrono::hours(1));
    WriteText(SaveFolder() / "savedata.sav", R"({"day":)");

    auto store = MakeStore("savedata", true);
    engine::LogCapture log;
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("day"), "newer");
    // The restored data is written back as the main file by the load's own save.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"day":"newer"})");
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    const std::string& error = ErrorLine(log);
    EXPECT_NE(error.find(store->GetFilePath("")), std::string::npos) << error;
    // The one error line has to name the damaged file, the backup used and the place where the
    // damaged file was kept.
    EXPECT_NE(error.find(store->BackupFolderPath() + "/savedata_2024222.sav"), std::string::npos) << error;
    EXPECT_NE(error.find("savedata_20240305070930_unreadable.sav"), std::string::npos) << error;
    // The backups are untouched; the damaged file is kept beside them.
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_2024333.sav"), "garbage");
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_20240305070930_unreadable.sav"), R"({"day":)");
}

TEST_F(SaveDataForFileTest, StoresWithoutBackupsKeepADamagedFileAsideTheSameWay) {
    WriteText(SaveFolder() / "settings.sav", "{\"MusicVolume\":");
    // Made without the backup setting: the backup folder still appears, because keeping a damaged
    // file aside doesn't depend on autoBackup.
    auto settings = MakeStore("settings");
    engine::LogCapture log;
    ASSERT_TRUE(Load(*settings));
    EXPECT_EQ(Names(BackupFolder()), std::vector<std::string>{"settings_20240305070930_unreadable.sav"});
    EXPECT_EQ(ReadText(SaveFolder() / "settings.sav"), "{}");

    // A second damaged file in the same second gets a name of its own.
    WriteText(SaveFolder() / "settings.sav", "again");
    ASSERT_TRUE(Load(*settings));
    // The second name gets "-2" after the stamp, so the first kept file isn't replaced. It sorts
    // first because "-" comes before "_".
    EXPECT_EQ(Names(BackupFolder()), (std::vector<std::string>{"settings_20240305070930-2_unreadable.sav",
                                                               "settings_20240305070930_unreadable.sav"}));
    EXPECT_EQ(ReadText(BackupFolder() / "settings_20240305070930-2_unreadable.sav"), "again");
}

TEST_F(SaveDataForFileTest, ADamagedFileNeverReplacesABackup) {
    engine::LogCapture quiet;
    // Sets the minute whose backup name is exactly that of the clean file below. A copy of the
    // broken file made before checking it would replace the clean one.
    engine::LocalClock::SetFixedLocal(2024, 3, 5, 7, 9);
    WriteText(BackupFolder() / "savedata_20243579.sav", R"({"day":"clean"})");
    WriteText(SaveFolder() / "savedata.sav", "broken");
    auto store = MakeStore("savedata", true);
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(ReadText(BackupFolder() / "savedata_20243579.sav"), R"({"day":"clean"})");
    // The clean backup is also what the store was restored from.
    EXPECT_EQ(store->GetString("day"), "clean");
}

// A slot load replaces the main data when it succeeds, so a damaged slot has to be rejected before
// that data is touched.
TEST_F(SaveDataForFileTest, ADamagedSlotFailsItsLoadAndLeavesTheMainDataAlone) {
    engine::LogCapture quiet;
    WriteText(SaveFolder() / "savedata.sav", R"({"day":"1"})");
    WriteText(SaveFolder() / "savedata_s1.sav", "broken");
    auto store = MakeStore("savedata", true);
    ASSERT_TRUE(Load(*store));
    std::string reason;
    store->LoadSlot("s1", nullptr,
                    BaseSaveData::ErrorHandle([&](const std::string&, const std::string& r) { reason = r; }));
    EXPECT_EQ(reason.rfind("存档读取失败:", 0), 0u) << reason;
    EXPECT_EQ(store->GetString("day"), "1");
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"day":"1"})");
    // The slot file keeps its place and bytes, whereas a damaged main file is moved to the backup
    // folder.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata_s1.sav"), "broken");
}

// A file that can't be read may still hold good data. The load therefore fails without starting
// empty, and later saves to that path are refused.
TEST_F(SaveDataForFileTest, AFileThatCannotBeReadFailsTheLoadAndIsNeverWrittenOver) {
    // A folder where the file should be: the read fails (not damage).
    fs::create_directories(SaveFolder() / "savedata.sav");
    WriteText(SaveFolder() / "savedata.sav" / "inner", "kept");
    auto store = MakeStore("savedata", true);
    std::string reason;
    std::vector<std::string> loadErrors;
    store->OnLoadErrorHandle.Add(engine::Delegate<std::string, std::string>(
        [&](const std::string&, const std::string& r) { loadErrors.push_back(r); }));
    engine::LogCapture log;
    EXPECT_FALSE(Load(*store, &reason));
    EXPECT_EQ(reason.rfind("存档读取失败:" + store->GetFilePath(""), 0), 0u) << reason;
    // The store's error event carries the same reason as the handler passed to the load.
    EXPECT_EQ(loadErrors, std::vector<std::string>{reason});
    EXPECT_FALSE(store->IsLoaded());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, reason));

    std::string saveReason;
    store->OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(
        [&](const std::string&, const std::string& r) { saveReason = r; }));
    // An explicit save has to be refused as well. The store holds no data from the file, so
    // writing would replace progress it never saw.
    store->SaveDataNow();
    EXPECT_NE(saveReason.find("could not be read and is kept unchanged"), std::string::npos) << saveReason;
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav" / "inner"), "kept");
}

TEST_F(SaveDataForFileTest, DeletingTheSaveFileEmptiesTheStoreAndRemovesTheMainFile) {
    WriteText(SaveFolder() / "savedata.sav", R"({"a":"1"})");
    auto store = MakeStore("savedata");
    store->RegisterSubData(CounterSection::SharedInstance());
    ASSERT_TRUE(Load(*store));
    int deletes = 0;
    store->OnDeleteSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string& slot) {
        // An empty slot name stands for the main file in these events.
        EXPECT_EQ(slot, "");
        ++deletes;
    }));
    store->DeleteSaveFile();
    EXPECT_EQ(deletes, 1);
    EXPECT_FALSE(store->HasKey("a"));
    // The file is gone as soon as the call returns. A new one comes with the next interval, not
    // with the delete.
    EXPECT_FALSE(fs::exists(SaveFolder() / "savedata.sav"));
    // The delete marked the store dirty: the reset data is written next.
    Step(51);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"Counter":"0"})");
}

// Keys and values are enciphered separately, so the file is still a JSON object of strings with
// the same structure, and callers keep using plain keys.
TEST_F(SaveDataForFileTest, WithTheCipherOnKeysAndValuesAreEnciphered) {
    auto setting = std::make_shared<SaveSettingForFile>();
    setting->encryptType = EncryptType::DES;
    setting->encryptKey = "k3y-8byt";
    setting->encryptIV = "iv-8byte";
    auto store = MakeStore("savedata", false, setting);
    ASSERT_TRUE(Load(*store));
    store->SetString("Score", "10");
    store->SetFloat("Volume", 0.5f);
    EXPECT_EQ(store->GetString("Score"), "10");
    EXPECT_FLOAT_EQ(store->GetFloat("Volume", 1.0f), 0.5f);
    EXPECT_TRUE(store->HasKey("Score"));
    store->SaveDataNow();
    const std::string file = ReadText(SaveFolder() / "savedata.sav");
    EXPECT_EQ(file.find("Score"), std::string::npos);
    EXPECT_EQ(file.find("0.5"), std::string::npos);
    // The same text, key and IV give the same result each time, so the test can compute the
    // expected pair and look for it, and a store can find a value by its enciphered key.
    const std::string keyCipher = *DesHelper::Encrypt("Score", "k3y-8byt", "iv-8byte");
    const std::string valueCipher = *DesHelper::Encrypt("10", "k3y-8byt", "iv-8byte");
    EXPECT_NE(file.find("\"" + keyCipher + "\":\"" + valueCipher + "\""), std::string::npos) << file;

    auto again = MakeStore("savedata", false, setting);
    ASSERT_TRUE(Load(*again));
    EXPECT_EQ(again->GetString("Score"), "10");
    again->DeleteKey("Score");
    EXPECT_FALSE(again->HasKey("Score"));

    // Another key cannot read the file: the load fails and nothing is written.
    auto wrong = std::make_shared<SaveSettingForFile>(*setting);
    wrong->encryptKey = "otherkey";
    auto other = MakeStore("savedata", false, wrong);
    std::string reason;
    engine::LogCapture log;
    // The file is sound JSON, so a wrong key isn't treated as damage: nothing is moved aside or
    // replaced, and the load fails.
    EXPECT_FALSE(Load(*other, &reason));
    EXPECT_NE(reason.find("cannot be deciphered"), std::string::npos) << reason;
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), file);
}

TEST_F(SaveDataForFileTest, ACipherStoreWithoutKeyRefusesToStoreLoadAndSave) {
    auto setting = std::make_shared<SaveSettingForFile>();
    setting->encryptType = EncryptType::DES;
    auto store = MakeStore("savedata", false, setting);
    engine::LogCapture log;
    std::string reason;
    EXPECT_FALSE(Load(*store, &reason));
    EXPECT_NE(reason.find("no 8-byte DES key and IV"), std::string::npos) << reason;
    // The value is refused rather than kept as plain text, so the key doesn't exist afterwards and
    // reads give the default.
    store->SetString("a", "plain");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("a", "default"), "default");
    std::string saveReason;
    store->OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(
        [&](const std::string&, const std::string& r) { saveReason = r; }));
    store->SaveDataNow();
    EXPECT_NE(saveReason.find("no 8-byte DES key and IV"), std::string::npos);
    EXPECT_FALSE(fs::exists(SaveFolder() / "savedata.sav"));
    // One error at least for each of the three refused operations: the load, the set and the save.
    EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 3);
}

TEST_F(SaveDataForFileTest, DisposeTakesTheStoreOffTheDriver) {
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    EXPECT_TRUE(store->IsUpdating());
    // Other objects may be registered with the shared driver, so the test compares the count
    // before and after instead of expecting a fixed number.
    const std::size_t updates = Visitor::Driver()->FrameUpdateCount();
    store->Dispose();
    EXPECT_FALSE(store->IsUpdating());
    EXPECT_EQ(Visitor::Driver()->FrameUpdateCount(), updates - 1);
    // The object still accepts changes after Dispose, but no frame update is left to write them,
    // so the file keeps the load's "{}".
    store->SetString("a", "1");
    Step(100);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), "{}");
}

TEST_F(SaveDataForFileTest, OutsidePlayModeEveryChangeIsSavedAtOnce) {
    // Set before the store is created, so the store isn't put on the frame driver. With no later
    // update to write them, changes have to go to the file at once.
    engine::Application::SetInPlayMode(false);
    auto store = MakeStore("savedata");
    EXPECT_FALSE(store->IsUpdating());
    ASSERT_TRUE(Load(*store));
    store->SetString("a", "1");
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"a":"1"})");
}

}  // namespace
}  // namespace VyrGame

namespace VyrGame {
namespace {

TEST_F(SaveDataForFileTest, ForcedTextReplacesTheDataAndBadTextKeepsIt) {
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    struct Case {
        const char* text;
        const char* json;  // the data afterwards
        int errors;
    };
    // The cases run in order on one store. The three bad texts expect {"a":"2"} because the case
    // before them loaded it, so their order matters.
    const Case cases[] = {
        {R"({"a":"1","b":"x"})", R"({"a":"1","b":"x"})", 0},
        {"", "{}", 0},
        {"null", "{}", 0},
        {R"({"a":null,"b":"x"})", R"({"a":null,"b":"x"})", 0},
        {R"({"a":"2"})", R"({"a":"2"})", 0},
        {R"({"a":3})", R"({"a":"2"})", 1},
        {"[1]", R"({"a":"2"})", 1},
        {"{\"a\":", R"({"a":"2"})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        // An empty text and a JSON null both empty the store without an error. A text that isn't
        // an object of strings or nulls leaves the data as it was.
        store->ForceLoadData(c.text);
        EXPECT_EQ(store->JsonData(), c.json);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_EQ(log.Entries().front().text.rfind("[Error]", 0), 0u);
        }
    }
}

}  // namespace
}  // namespace VyrGame

namespace VyrGame {
namespace {

TEST_F(SaveDataForFileTest, TemporaryFilesLeftByACrashAreRemovedBeforeTheRead) {
    WriteText(SaveFolder() / "savedata.sav", R"({"a":"1"})");
    // The shape that counts is a dot, the file name, ".tmp-" and six characters. Temporaries of
    // this store's slot files count as its own.
    const std::vector<std::string> leftovers = {".savedata.sav.tmp-Ab3xYz", ".savedata.sav.tmp-000000",
                                                ".savedata_s1.sav.tmp-Ab3xYz"};
    for (const auto& name : leftovers) WriteText(SaveFolder() / name, R"({"a":"half)");
    // Not this store's: another store's, and names of other shapes.
    const std::vector<std::string> others = {".settings.sav.tmp-Ab3xYz", ".savedata.sav.tmp-toolong1",
                                             "savedata.sav.tmp-Ab3xYz", ".savedatax.sav.tmp-Ab3xYz"};
    for (const auto& name : others) WriteText(SaveFolder() / name, "x");
    auto store = MakeStore("savedata");
    engine::LogCapture log;
    ASSERT_TRUE(Load(*store));
    EXPECT_EQ(store->GetString("a"), "1");
    std::vector<std::string> expected = others;
    expected.push_back("savedata.sav");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(SaveFolder()), expected);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Removed the leftover temporary file " +
                                                    (SaveFolder() / leftovers[0]).string() + " of an interrupted save"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace VyrGame

namespace VyrGame {
namespace {

// Writes killed before their rename leave temporaries in every folder of the
// store: backups (one per load, each under a new name), slot pictures.
TEST_F(SaveDataForFileTest, TemporariesOfTheBackupAndPictureFoldersAreSweptToo) {
    WriteText(SaveFolder() / "savedata.sav", R"({"a":"1"})");
    const fs::path captures = SaveFolder() / "capture";
    const std::vector<std::string> backupLeftovers = {".savedata_20243579.sav.tmp-Ab3xYz",
                                                      ".savedata_20243580.sav.tmp-q1w2e3",
                                                      ".savedata_20240101120000_unreadable.sav.tmp-zzzzzz"};
    // A finished backup must stay, and so must the temporary file of another store.
    const std::vector<std::string> backupOthers = {"savedata_20243570.sav", ".settings_2024357.sav.tmp-Ab3xYz"};
    for (const auto& name : backupLeftovers) WriteText(BackupFolder() / name, "{");
    for (const auto& name : backupOthers) WriteText(BackupFolder() / name, R"({"a":"0"})");
    // Picture names carry no store name, and stores with one root share the picture folder, so
    // this file can't be matched to a store by its name.
    WriteText(captures / ".s1.png.tmp-Ab3xYz", "half a picture");
    WriteText(captures / "s2.png", PngHeader(4, 4));
    auto store = MakeStore("savedata", true);
    engine::LogCapture log;
    ASSERT_TRUE(Load(*store));
    std::vector<std::string> expected = backupOthers;
    // It shares its name and minute with the first leftover above, which must be gone while the
    // finished backup stays.
    expected.push_back("savedata_20243579.sav");  // the backup of this load
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(BackupFolder()), expected);
    EXPECT_EQ(Names(captures), std::vector<std::string>{"s2.png"});
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// An absent main file means an empty store, but an absent slot file means the caller asked for
// something that doesn't exist, so this load has to fail.
TEST_F(SaveDataForFileTest, ASlotWithoutFileFailsItsLoadAndWritesNothing) {
    WriteText(SaveFolder() / "savedata.sav", R"({"day":"1"})");
    auto store = MakeStore("savedata", true);
    store->RegisterSubData(CounterSection::SharedInstance());
    ASSERT_TRUE(Load(*store));
    const std::vector<std::string> before = Names(SaveFolder());
    const std::vector<std::string> backupsBefore = Names(BackupFolder());
    engine::LogCapture log;
    std::string reason;
    bool succeeded = false;
    store->LoadSlot("s7", BaseSaveData::SuccessHandle([&](const std::string&) { succeeded = true; }),
                    BaseSaveData::ErrorHandle([&](const std::string&, const std::string& r) { reason = r; }));
    EXPECT_FALSE(succeeded);
    const std::string expected =
        "存档读取失败:" + (SaveFolder() / "savedata_s7.sav").string() + ": the slot \"s7\" has no save file";
    EXPECT_EQ(reason, expected);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, expected));
    // The main data stays, in memory and on disk, and no save follows.
    EXPECT_EQ(store->GetString("day"), "1");
    // Steps past the save interval, to show that the failed load didn't leave the store dirty.
    for (int frame = 0; frame < 100; ++frame) Step();
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"day":"1","Counter":"0"})");
    EXPECT_EQ(Names(SaveFolder()), before);
    EXPECT_EQ(Names(BackupFolder()), backupsBefore);
}

// A JSON null of the file stays a null: the key is there, reads as no text,
// and the next save writes it back as null.
TEST_F(SaveDataForFileTest, ANullValueOfTheFileIsWrittenBackAsNull) {
    WriteText(SaveFolder() / "savedata.sav", R"({"gone":null,"day":"1"})");
    auto store = MakeStore("savedata");
    ASSERT_TRUE(Load(*store));
    EXPECT_TRUE(store->HasKey("gone"));
    // The key exists, so the default isn't used: the null reads as an empty text, and as 0 for an
    // integer.
    EXPECT_EQ(store->GetString("gone", "default"), "");
    EXPECT_EQ(store->GetInt("gone", 5), 0);
    store->SetString("day", "2");
    store->SaveDataNow();
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"gone":null,"day":"2"})");
    // Setting the key gives it a text again.
    store->SetString("gone", "back");
    store->SaveDataNow();
    // The key keeps its place in front when its null is replaced by a text.
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"gone":"back","day":"2"})");
}

TEST_F(SaveDataForFileTest, TheBackupIsTheFileAsItWasBeforeTheLoadUnderAnUnpaddedLocalTimeName) {
    struct Case {
        int year, month, day, hour, minute;
        const char* userId;
        const char* name;
    };
    // Two-digit and one-digit parts are simply joined: the last case reads 2024, 10, 5, 17, 3. The
    // user id stands between the store name and the time.
    const Case cases[] = {
        {2024, 3, 5, 7, 9, "", "savedata_20243579.sav"},
        {2024, 12, 31, 23, 59, "", "savedata_202412312359.sav"},
        {2025, 1, 1, 0, 0, "", "savedata_20251100.sav"},
        {2024, 10, 5, 17, 3, "u1", "savedata_u1_2024105173.sav"},
    };
    // The file as another writer left it: spaced out, with a byte-order
    // mark. The load writes it back compact; the backup keeps the bytes.
    const std::string original = "\xEF\xBB\xBF{ \"progress\" : \"7\" }\n";
    for (const Case& c : cases) {
        const std::string expected = c.name;
        SCOPED_TRACE(expected);
        fs::remove_all(SaveFolder());
        fs::remove_all(BackupFolder());
        auto store = MakeStore("savedata", true, nullptr, c.userId);
        // Written after the store is created, because the path depends on the user id. The content
        // isn't looked at before the load.
        WriteText(store->GetFilePath(""), original);
        engine::LocalClock::SetFixedLocal(c.year, c.month, c.day, c.hour, c.minute, 42);
        EXPECT_EQ(store->BackupFilePath(), store->BackupFolderPath() + "/" + expected);
        ASSERT_TRUE(Load(*store));
        EXPECT_EQ(Names(BackupFolder()), std::vector<std::string>{expected});
        EXPECT_EQ(ReadText(BackupFolder() / expected), original);
        EXPECT_EQ(ReadText(store->GetFilePath("")), R"({"progress":"7"})");
        store->Dispose();
    }
}

}  // namespace
}  // namespace VyrGame

namespace VyrGame {
namespace {

// Opening a pipe that nobody writes to normally blocks the reader, which would freeze the game
// during a load. The file type has to be checked without waiting.
TEST_F(SaveDataForFileTest, APipeInPlaceOfAFileFailsAtOnceInsteadOfBlocking) {
    fs::create_directories(SaveFolder() / "capture");
    ASSERT_EQ(::mkfifo((SaveFolder() / "savedata.sav").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((SaveFolder() / "capture" / "s1.png").c_str(), 0600), 0);
    auto store = MakeStore("savedata", true);
    engine::LogCapture log;
    std::string reason;
    EXPECT_FALSE(Load(*store, &reason));
    EXPECT_EQ(reason, "存档读取失败:" + store->GetFilePath("") + ": not a regular file");
    // The pipe is still in place and no backup folder was made: this counts as a failed read, not
    // as a damaged file to move aside.
    EXPECT_EQ(fs::status(SaveFolder() / "savedata.sav").type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(BackupFolder()));

    // Pictures are read under the same rule, but the result is null with an error line instead of
    // a failed load.
    EXPECT_EQ(store->LoadSlotCapture("s1"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "截图读取失败：s1====" + store->GetCapturePath("s1") + ": not a regular file"));
}

}  // namespace
}  // namespace VyrGame

namespace VyrGame {
namespace {

// Changes normally wait for the interval. A quit can't wait, so the pending ones are written in
// the next frame.
TEST_F(SaveDataForFileTest, AQuitWritesPendingChangesInTheFrameThatAskedForIt) {
    auto store = MakeStore("savedata");
    auto unloaded = MakeStore("settings");  // never loaded: holds nothing to write
    WriteText(SaveFolder() / "settings.sav", R"({"MusicVolume":"0.5"})");
    ASSERT_TRUE(Load(*store));
    int writes = 0;
    store->OnSaveSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string&) { ++writes; }));
    Step(3);
    store->SetString("PlayFirstTime", "FALSE");
    unloaded->SetString("MusicVolume", "1");
    Step(3);
    EXPECT_EQ(writes, 0);  // well within the interval

    engine::Application::Quit();
    // A single frame, far from the interval's end, so the write counted below can come from the
    // quit alone.
    Step();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadText(SaveFolder() / "savedata.sav"), R"({"PlayFirstTime":"FALSE"})");
    // The store that was never loaded knows nothing of its file's content. Writing its one changed
    // key on quit would replace whatever settings the file holds.
    EXPECT_EQ(ReadText(SaveFolder() / "settings.sav"), R"({"MusicVolume":"0.5"})");
    EXPECT_FALSE(store->IsDirty());
}

}  // namespace
}  // namespace VyrGame
