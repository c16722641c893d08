/*
 * Runs the preference-backed store against the application's PreferenceStore and the file it
 * writes in the fixture's folder. Stores are made through BaseSaveData::Create and saved either by
 * stepping past the save interval or by SaveDataNow. Results are checked at two levels: the
 * preference store in memory, which a setter reaches at once, and the file text, which changes
 * only with a save. Log captures pick up the errors that refused or failed operations are expected
 * to report.
 */
#include "framework_data/save/save_data_for_prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/preference_store.h"
#include "framework_data/save/testing/save_test_fixture.h"

namespace VyrGame {
namespace {

using testing::SaveTest;

class SaveDataForPrefsTest : public SaveTest {
  protected:
    std::string PrefsFile() {
        engine::FileReadResult read = engine::ReadWholeFile(folder_.Path() / engine::PreferenceStore::kFileName);
        return read.ok ? read.data : std::string("<none>");
    }
};

TEST_F(SaveDataForPrefsTest, IsPreparedTheMomentItIsMade) {
    auto store = BaseSaveData::Create<SaveDataForPrefs>();
    // No LoadData call comes before these checks, so a store that waited for one would fail here.
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_FALSE(store->IsBusy());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_TRUE(store->IsUpdating());
    // Reads of missing keys give the caller's defaults.
    EXPECT_FLOAT_EQ(store->GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_EQ(store->GetInt("Current_Language", -1), -1);
}

TEST_F(SaveDataForPrefsTest, ValuesKeepTheirTypesAndReachTheFileWithTheNextIntervalSave) {
    auto store = BaseSaveData::Create<SaveDataForPrefs>("u1");
    int saves = 0;
    store->OnSaveSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string&) { ++saves; }));
    store->SetFloat("MusicVolume", 0.5f);
    store->SetInt("Current_Language", 10);
    store->SetString("Name", "门");
    // The user id goes in front of the key with an underscore, "u1" and "MusicVolume" giving
    // "u1_MusicVolume", which keeps users apart in the one preference store.
    EXPECT_FLOAT_EQ(engine::PreferenceStore::Instance().GetFloat("u1_MusicVolume", 0.0f), 0.5f);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("u1_Current_Language", 0), 10);
    EXPECT_EQ(PrefsFile(), "<none>");
    // The three changes share a single interval save, hence one success and not three.
    Step(51);
    EXPECT_EQ(saves, 1);
    // Entries stand in the order they were first added. The key record comes second because it is
    // made right after the first value, and later additions update it in place. It has no user
    // prefix itself but lists the full prefixed names.
    EXPECT_EQ(PrefsFile(),
              R"({"version":1,"entries":{"u1_MusicVolume":{"f":0.5},"SaveDataForPrefs.keys":)"
              R"({"s":"[\"u1_MusicVolume\",\"u1_Current_Language\",\"u1_Name\"]"},)"
              R"("u1_Current_Language":{"i":10},"u1_Name":{"s":"门"}}})");
    // Two saves in a row both reach the store: it is not left busy.
    store->SaveDataNow();
    // Nothing changed since the save before, yet this one also reports success, so the count goes
    // from 1 to 3.
    store->SaveDataNow();
    EXPECT_EQ(saves, 3);
}

TEST_F(SaveDataForPrefsTest, DeleteAllIsRefusedButSectionsAreStillTold) {
    // Implements the interface directly to count deletion notices; it is never dirty, so it adds
    // no unsaved state of its own.
    struct Section : ISubSaveData {
        int deleted = 0;
        void Internal_Init(const std::shared_ptr<BaseSaveData>&) override {}
        void Internal_SaveDataBefore(const std::string&) override {}
        void Internal_SaveDataAfter(const std::string&) override {}
        void Internal_LoadDataAfter(const std::string&) override {}
        void Internal_DataDeleted() override { ++deleted; }
        bool IsDirty() const override { return false; }
    };
    auto store = BaseSaveData::Create<SaveDataForPrefs>();
    auto section = std::make_shared<Section>();
    store->RegisterSubData(section);
    store->SetInt("a", 1);
    engine::LogCapture log;
    store->DeleteAll();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "该存档系统支持多槽存档，以防出错，不允许Prefs删除所有数据"));
    EXPECT_TRUE(store->HasKey("a"));
    // The notice goes out although the values stay, so a section must not take it as proof that
    // the store is empty.
    EXPECT_EQ(section->deleted, 1);
}

TEST_F(SaveDataForPrefsTest, DeletingTheSaveFileRemovesOnlyTheKeysThisStoreWrote) {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    // Set on the preference store directly, so these two never enter the store's own-key record.
    prefs.SetString("Anti_BirthDay", "20000101");
    prefs.SetInt("Anti_Consent", 1);
    auto store = BaseSaveData::Create<SaveDataForPrefs>();
    store->SetInt("Current_Language", 10);
    store->SetFloat("SoundVolume", 0.25f);
    // Deleting a key also takes it off the record, and the remaining keys keep their order.
    store->DeleteKey("SoundVolume");
    store->SetString("Flag", "x");
    EXPECT_EQ(store->OwnKeys(), (std::vector<std::string>{"Current_Language", "Flag"}));

    // What the store wrote survives a restart of the process.
    store->SaveDataNow();
    // The next Instance() call has to read the file again. The reference taken at the top belongs
    // to the earlier instance, so the checks below fetch a new one.
    engine::PreferenceStore::ResetInstanceForTests();
    auto later = BaseSaveData::Create<SaveDataForPrefs>();
    engine::LogCapture log;
    // Logs the same refusal as DeleteAll, but still removes the recorded keys and then the record
    // itself.
    later->DeleteSaveFile();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "该存档系统支持多槽存档，以防出错，不允许Prefs删除所有数据"));
    engine::PreferenceStore& reread = engine::PreferenceStore::Instance();
    EXPECT_FALSE(reread.HasKey("Current_Language"));
    EXPECT_FALSE(reread.HasKey("Flag"));
    EXPECT_FALSE(reread.HasKey(SaveDataForPrefs::kOwnKeysKey));
    EXPECT_EQ(reread.GetString("Anti_BirthDay"), "20000101");
    EXPECT_EQ(reread.GetInt("Anti_Consent"), 1);
    Step(51);
    EXPECT_EQ(PrefsFile(), R"({"version":1,"entries":{"Anti_BirthDay":{"s":"20000101"},"Anti_Consent":{"i":1}}})");
}

TEST_F(SaveDataForPrefsTest, AFailedWriteIsReportedAndRetriedAtTheNextInterval) {
    auto store = BaseSaveData::Create<SaveDataForPrefs>();
    std::vector<std::string> failures;
    int saves = 0;
    store->OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(
        [&](const std::string&, const std::string& r) { failures.push_back(r); }));
    store->OnSaveSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string&) { ++saves; }));
    store->SetInt("a", 1);
    // Arms exactly one failure: the first interval save takes it and the next one goes through.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    {
        engine::LogCapture log;
        Step(51);
        // An ASSERT, because the next check reads failures[0].
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Preference store save failed: " + failures[0]));
    }
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(PrefsFile(), "<none>");
    // The change is still pending, so the next interval writes it without another setter call.
    Step(50);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(store->IsDirty());
    EXPECT_NE(PrefsFile().find(R"("a":{"i":1})"), std::string::npos);
}

TEST_F(SaveDataForPrefsTest, HasNoSlots) {
    auto store = BaseSaveData::Create<SaveDataForPrefs>();
    engine::LogCapture log;
    bool called = false;
    // A refused slot operation calls neither callback; the log is the only sign, so a caller must
    // not wait for an answer.
    store->SaveSlot("s1", nullptr, BaseSaveData::SuccessHandle([&](const std::string&) { called = true; }),
                    BaseSaveData::ErrorHandle([&](const std::string&, const std::string&) { called = true; }));
    store->DeleteSlot("s1", BaseSaveData::SuccessHandle([&](const std::string&) { called = true; }), nullptr);
    EXPECT_FALSE(called);
    EXPECT_FALSE(store->HasSlot("s1"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "该存档模块不支持槽!"));
}

}  // namespace
}  // namespace VyrGame
