/*
 * Runs PreferenceStore against real files in a temporary folder. The usual path is to set values,
 * save, and then build a second store on the same file, which proves what reached the disk and not
 * just what is in memory. Write failures are injected through AtomicFileFaults, and LogCapture
 * shows which errors were reported. Both the injected faults and the application's store are
 * process-wide, so the fixture resets them after each test.
 */
#include "engine/platform/preference_store.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/log/log_capture.h"
#include "engine/platform/data_path.h"
#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { DataPath::SetOverride(dir.Path()); }
    // A test may end with an injected failure still pending, which would hit the first write of
    // the next test. The application's store is dropped as well, because it keeps the path of the
    // folder it was created with.
    void TearDown() override {
        AtomicFileFaults::Reset();
        PreferenceStore::ResetInstanceForTests();
        DataPath::ClearOverride();
    }
    std::filesystem::path File() const { return dir / PreferenceStore::kFileName; }
    // A failed ASSERT leaves only this helper, not the calling test, so the test would go on after
    // the failure is recorded.
    void WriteRaw(const std::string& text) const { ASSERT_TRUE(WriteFileAtomic(File(), text).ok); }

    // Each test gets its own fixture object and with it a new folder, so no file carries over.
    testing::TempFolder dir;
};

TEST_F(PreferenceStoreTest, TypedReadsGiveTheDefaultForAbsentKeysAndOtherTypes) {
    PreferenceStore store(File());
    store.SetString("name", "player");
    store.SetFloat("volume", 0.75f);
    store.SetInt("count", 3);

    EXPECT_EQ(store.GetString("name"), "player");
    // Exact comparison is fine here, since 0.75 has an exact binary form.
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetInt("count"), 3);

    // Another type: the caller's default, never a conversion.
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("name", 7), 7);
    // Absent.
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");

    // Setting another type replaces the value and its type.
    store.SetInt("name", 12);
    EXPECT_EQ(store.GetInt("name"), 12);
    EXPECT_EQ(store.GetString("name", "gone"), "gone");
}

TEST_F(PreferenceStoreTest, HasDeleteAndKeysInSettingOrder) {
    PreferenceStore store(File());
    store.SetString("Anti_Consent", "1");
    store.SetInt("b", 1);
    store.SetFloat("a", 1.0f);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Anti_Consent", "b", "a"}));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));
    store.DeleteKey("not there");
    // Deletion gives up the key's place, so setting it again appends it behind "a". Merely
    // changing the value of a present key is not what this checks.
    store.SetInt("b", 2);  // comes back last
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Anti_Consent", "a", "b"}));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.HasKey("Anti_Consent"));
}

TEST_F(PreferenceStoreTest, SaveAndReloadKeepTypesValuesAndOrder) {
    {
        // The first store lives in its own scope, so the one below can get its content only from
        // the file.
        PreferenceStore store(File());
        EXPECT_FALSE(store.IsDirty());
        // Mixes multi-byte characters, quotes that need escaping and the three UTF-8 bytes of
        // U+2028, a line separator.
        store.SetString("text", "中文 \"quoted\" \xE2\x80\xA8");
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        // The lowest int sits right on the edge of the range check in Load(), which must include
        // it.
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetString("empty", "");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save().ok);
        EXPECT_FALSE(store.IsDirty());
    }
    PreferenceStore again(File());
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"text", "third", "nan", "inf", "min", "empty"}));
    EXPECT_EQ(again.GetString("text"), "中文 \"quoted\" \xE2\x80\xA8");
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);  // exact, not 7 digits
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_TRUE(again.HasKey("empty"));
    // An empty string is a stored value and not an absent key, so the default "x" must not appear.
    EXPECT_EQ(again.GetString("empty", "x"), "");
    // Loading fills the map without going through the setters, so a reload alone leaves nothing to
    // save.
    EXPECT_FALSE(again.IsDirty());
}

TEST_F(PreferenceStoreTest, FileTextIsTheDocumentedTypedForm) {
    PreferenceStore store(File());
    store.SetString("name", "text");
    store.SetInt("count", 3);
    store.SetFloat("volume", 0.5f);
    EXPECT_EQ(store.ToText(), R"({"version":1,"entries":{"name":{"s":"text"},"count":{"i":3},"volume":{"f":0.5}}})");
    ASSERT_TRUE(store.Save().ok);
    EXPECT_EQ(ReadWholeFile(File()).data, store.ToText());
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // The mask keeps only the permission bits; 0600 is read and write for the owner and nothing
    // for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds personal records
}

TEST_F(PreferenceStoreTest, FailedSaveIsReportedLoggedAndKeepsTheStoreDirty) {
    PreferenceStore store(File());
    store.SetString("Anti_BirthDay", "20000101");
    ASSERT_TRUE(store.Save().ok);

    store.SetString("Anti_BirthDay", "19990101");
    // Armed after the first save has succeeded, so the failure hits the write that would replace a
    // good file.
    AtomicFileFaults::FailNextWrites(1);
    LogCapture log;
    const auto failed = store.Save();
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].text, "Preference store save failed: " + failed.error);
    // What was saved before is intact on disk.
    EXPECT_EQ(PreferenceStore(File()).GetString("Anti_BirthDay"), "20000101");

    // The next save retries and succeeds.
    ASSERT_TRUE(store.Save().ok);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(PreferenceStore(File()).GetString("Anti_BirthDay"), "19990101");
}

TEST_F(PreferenceStoreTest, SaveWithoutChangesWritesNothing) {
    PreferenceStore store(File());
    ASSERT_TRUE(store.Save().ok);
    // The store is empty and clean, so the successful Save() above did not create a file.
    EXPECT_FALSE(std::filesystem::exists(File()));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().ok);
    store.SetInt("a", 1);  // the same value is no change
    EXPECT_FALSE(store.IsDirty());
    AtomicFileFaults::FailNextWrites(1);
    EXPECT_TRUE(store.Save().ok);  // nothing to write, so the injected failure is not hit
    // The failure is still pending, which proves that Save() returned before reaching the writer.
    EXPECT_EQ(AtomicFileFaults::PendingFailures(), 1);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
    WriteRaw("{not json");
    LogCapture log;
    // The constructor loads at once, so the move and its log entry happen here, before any setter
    // is called.
    PreferenceStore store(File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("is unreadable"));
    const auto entries = dir.Entries();
    // One entry means the old name is gone and no new file has been written yet.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("preferences.json.unreadable-", 0), 0u) << entries[0];
    EXPECT_EQ(ReadWholeFile(dir / entries[0]).data, "{not json");

    // This change makes the store dirty, and the save then uses the original name, which the move
    // has freed.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save().ok);
    EXPECT_EQ(ReadWholeFile(dir / entries[0]).data, "{not json");
}

TEST_F(PreferenceStoreTest, BadEntriesAreReportedAndTheGoodOnesKept) {
    // "bad" has text under the integer tag, and "big" is a proper integer that does not fit an
    // int. The two good entries stand around them, so loading has to go on past a bad one.
    WriteRaw(R"({"version":1,"entries":{"ok":{"s":"yes"},"bad":{"i":"three"},"big":{"i":9999999999},"n":{"f":2.5}}})");
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"ok", "n"}));
    EXPECT_EQ(store.GetFloat("n"), 2.5f);
    EXPECT_TRUE(log.Contains("\"bad\", \"big\""));
    // The original stays beside the new file, which gets the good entries.
    EXPECT_EQ(dir.Entries().size(), 1u);
    // The kept entries exist only in the moved file and in memory, so they are pending: the folder
    // holds one file now and two after the save.
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save().ok);
    EXPECT_EQ(dir.Entries().size(), 2u);
}

TEST_F(PreferenceStoreTest, ApplicationStoreLivesInTheDataFolderAndSavesAtQuit) {
    // Relies on the fixture having dropped the application's store after the previous test.
    EXPECT_TRUE(PreferenceStore::SaveAtQuit());  // never used: nothing to do
    PreferenceStore::Instance().SetString("k", "v");
    EXPECT_EQ(PreferenceStore::Instance().File(), File());
    EXPECT_TRUE(PreferenceStore::SaveAtQuit());
    // Without this the next line would read the value from memory and prove nothing about the
    // file.
    PreferenceStore::ResetInstanceForTests();
    EXPECT_EQ(PreferenceStore::Instance().GetString("k"), "v");

    PreferenceStore::Instance().SetString("k", "w");
    AtomicFileFaults::FailNextWrites(1);
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::SaveAtQuit());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST_F(PreferenceStoreTest, SaveCreatesTheDataFolder) {
    // Neither "nested" nor "data" exists yet, so Save() has to create two levels before it can
    // write.
    const auto nested = dir / "nested" / "data" / PreferenceStore::kFileName;
    PreferenceStore store(nested);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().ok);
    EXPECT_EQ(PreferenceStore(nested).GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
