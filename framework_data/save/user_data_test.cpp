/*
 * Checks the user settings against a file-backed store in a temporary folder. Tests that need one
 * install a loaded store as the global one, go through Visitor::UserData() and compare what the
 * store or settings.sav then holds. Callbacks read the store while they run, which shows the order
 * of storing and notifying and not just the end result. The file lags behind the store until time
 * is stepped on, so the two are checked separately.
 */
#include "framework_data/save/user_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/testing/save_test_fixture.h"

namespace VyrGame {
namespace {

using testing::SaveTest;

class UserDataTest : public SaveTest {
  protected:
    // The login's settings store, loaded.
    std::shared_ptr<SaveDataForFile> LoginSettings() {
        auto store = BaseSaveData::Create<SaveDataForFile>("", Root(), "settings", nullptr);
        // From here on UserData uses this store, since it asks for the global one on every call.
        Visitor::SaveData()->SetGlobal(store);
        store->LoadData(nullptr, nullptr);
        return store;
    }
    // Reads the file itself, so it shows what was saved and not what the store holds in memory.
    std::string SettingsFile() { return engine::ReadWholeFile(SaveFolder() / "settings.sav").data; }
};

// No login store is installed here, and the fixture has reset the preference store over a fresh
// folder, so the keys are unset and the getters' own defaults show.
TEST_F(UserDataTest, BeforeLoginTheDefaultsComeFromTheEmptyPreferenceStore) {
    auto user = Visitor::UserData();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Visitor::UserData(), user);
    EXPECT_FLOAT_EQ(user->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(user->SoundVolume(), 1.0f);
    EXPECT_EQ(user->LanguageId(), -1);
}

TEST_F(UserDataTest, AVolumeIsStoredAsTextAndAnnouncedOnceAfterTheStoreHoldsIt) {
    auto store = LoginSettings();
    auto user = Visitor::UserData();
    std::vector<std::string> seen;
    // The handler takes the text from the store, so "music 0.25" can appear only if the value was
    // written before the event went out.
    user->AddListener(UserData::MUSIC_VOLUME_CHANGED,
                      EventHandle<>([&] { seen.push_back("music " + store->GetString("MusicVolume")); }));
    user->AddListener(UserData::SOUND_VOLUME_CHANGED,
                      EventHandle<>([&] { seen.push_back("sound " + store->GetString("SoundVolume")); }));
    user->SetMusicVolume(0.25f);
    EXPECT_EQ(seen, std::vector<std::string>{"music 0.25"});
    user->SetSoundVolume(0.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"music 0.25", "sound 0"}));
    EXPECT_FLOAT_EQ(user->MusicVolume(), 0.25f);
    // Values are not range-checked.
    user->SetSoundVolume(7.5f);
    EXPECT_FLOAT_EQ(user->SoundVolume(), 7.5f);
    // Every read goes to the store.
    store->SetFloat("MusicVolume", 0.75f);
    EXPECT_FLOAT_EQ(user->MusicVolume(), 0.75f);
}

TEST_F(UserDataTest, TheSettingsFileHoldsTheLanguageAndVolumesAfterTheNextSave) {
    LoginSettings();
    EXPECT_EQ(SettingsFile(), "{}");
    auto user = Visitor::UserData();
    user->SetLanguageId(10);
    user->SetMusicVolume(0.5f);
    user->SetSoundVolume(1.0f);
    EXPECT_EQ(user->LanguageId(), 10);
    EXPECT_EQ(SettingsFile(), "{}");
    // 51 steps of 0.1 s move the clock on by 5.1 s, enough for the store's delayed save to run.
    Step(51);
    EXPECT_EQ(SettingsFile(), R"({"Current_Language":"10","MusicVolume":"0.5","SoundVolume":"1"})");
}

}  // namespace
}  // namespace VyrGame

namespace VyrGame {
namespace {

TEST_F(UserDataTest, SettingTheLanguageStoresItAndSwitchesTheLanguageInTheSameCall) {
    auto store = LoginSettings();
    auto user = Visitor::UserData();
    std::vector<std::string> switched;
    UserData::SetLanguageChanger([&](int id) {
        // The store already holds the new number when the language switches.
        switched.push_back(std::to_string(id) + " stored " + store->GetString("Current_Language"));
    });
    user->SetLanguageId(40);
    user->SetLanguageId(10);
    // The changer is static and its lambda refers to this test's locals, so it has to be removed
    // before they are destroyed.
    UserData::SetLanguageChanger(nullptr);
    EXPECT_EQ(switched, (std::vector<std::string>{"40 stored 40", "10 stored 10"}));

    // Without a changer only the store changes; a throwing changer is logged
    // and the number stays stored.
    user->SetLanguageId(6);
    EXPECT_EQ(user->LanguageId(), 6);
    UserData::SetLanguageChanger([](int) { throw std::runtime_error("no such table"); });
    {
        engine::LogCapture log;
        user->SetLanguageId(1);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("no such table"));
    }
    UserData::SetLanguageChanger(nullptr);
    EXPECT_EQ(user->LanguageId(), 1);
}

}  // namespace
}  // namespace VyrGame
