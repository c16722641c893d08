/*
 * Exercises key naming, value conversion and clearing through the same static front the
 * application uses. Tests plug in either a preference store in a temporary folder or the in-memory
 * file. As the front is static, the fixture has to unplug the file after each test.
 */
#include "compliance/storage/anti_save_system.h"

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/platform/testing/temp_folder.h"

namespace VyrGame::AntiAddiction {
namespace {

class AntiSaveSystemTest : public ::testing::Test {
  protected:
    // TearDown runs before the members are destroyed, so the static front lets go of a save file
    // that points at prefs_ while prefs_ still exists.
    void TearDown() override { AntiSaveSystem::SetCustomSaveFile(nullptr); }
    // Declared before prefs_, which builds its path from it; destruction runs in reverse, so the
    // store goes before its folder.
    engine::testing::TempFolder folder_;
    engine::PreferenceStore prefs_{folder_ / "prefs.json"};
};

TEST_F(AntiSaveSystemTest, KeysCarryThePrefixAndTheAccount) {
    struct Case {
        std::string account;
        std::string stored;
    };
    for (const Case& c : {Case{"", "Anti_PlaySeconds"}, Case{"user2", "Anti_user2_PlaySeconds"}}) {
        AntiSaveSystem::SetCustomSaveFile(std::make_shared<AntiSaveFileForPrefs>(c.account, &prefs_));
        AntiSaveDB::SetPlaySeconds(5);
        // Reads the store directly to check the completed key; -1 would show that nothing was
        // written under it.
        EXPECT_EQ(prefs_.GetInt(c.stored, -1), 5) << c.stored;
    }
    // The two accounts keep their own values.
    AntiSaveSystem::SetCustomSaveFile(std::make_shared<AntiSaveFileForPrefs>("user2", &prefs_));
    AntiSaveDB::SetPlaySeconds(9);
    // The 5 written without an account in the loop survives the 9 written for "user2".
    EXPECT_EQ(prefs_.GetInt("Anti_PlaySeconds", -1), 5);
    EXPECT_EQ(AntiSaveDB::PlaySeconds(), 9);
}

TEST_F(AntiSaveSystemTest, BooleansReadTrueOnlyForOne) {
    AntiSaveSystem::SetCustomSaveFile(std::make_shared<AntiSaveFileForPrefs>("", &prefs_));
    for (auto [stored, expected] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        // Written past SetIsGuest, which can only produce 1 or 0.
        prefs_.SetInt("Anti_IsGuest", stored);
        EXPECT_EQ(AntiSaveDB::IsGuest(), expected) << stored;
    }
}

TEST_F(AntiSaveSystemTest, DictionaryFileReadsDefaultsAndZeroForText) {
    AntiDictionarySaveFile file;
    file.SetInt("A", 7);
    EXPECT_EQ(file.GetInt("A", 3), 7);
    EXPECT_EQ(file.GetInt("B", 3), 3);
    // Replaces the 7 under the same key: the key is present but not numeric, so the reads give 0
    // instead of the default 3.
    file.SetString("A", "x");
    EXPECT_EQ(file.GetInt("A", 3), 0);
    EXPECT_EQ(file.GetFloat("A", 3.0f), 0.0f);
    file.SetFloat("F", 0.5f);
    EXPECT_EQ(file.GetString("F", ""), "0.5");
    // HasData looks up the stored key and adds no prefix, unlike SetFloat above.
    EXPECT_TRUE(file.HasData("Anti_F"));
}

TEST_F(AntiSaveSystemTest, CleanPlayInfoKeepsRegistrationAndPayments) {
    auto file = std::make_shared<AntiDictionarySaveFile>();
    AntiSaveSystem::SetCustomSaveFile(file);
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiSaveDB::SetPayAmount_Day(300);
    AntiSaveDB::SetPayAmount_Permanent(900);
    AntiSaveDB::SetPlayDay("2026-03-04");
    AntiSaveDB::SetPlaySeconds(60);
    AntiSaveDB::SetGuestPlaySeconds(30);
    // The flags start true and the counters above nonzero, so the checks below can tell cleared
    // values from untouched defaults.
    AntiSaveDB::SetIsGuest(true);
    AntiSaveDB::SetHasAgreePrivacy(true);
    AntiSaveDB::CleanPlayInfo();
    EXPECT_EQ(AntiSaveDB::BirthDay(), "2012-06-15");
    EXPECT_EQ(AntiSaveDB::PayAmount_Day(), 300);
    EXPECT_EQ(AntiSaveDB::PayAmount_Permanent(), 900);
    EXPECT_EQ(AntiSaveDB::PlayDay(), "");
    EXPECT_EQ(AntiSaveDB::PlaySeconds(), 0);
    EXPECT_EQ(AntiSaveDB::GuestPlaySeconds(), 0);
    EXPECT_FALSE(AntiSaveDB::IsGuest());
    EXPECT_FALSE(AntiSaveDB::HasAgreePrivacy());
}

TEST_F(AntiSaveSystemTest, NullFileGoesBackToTheDefaultPreferenceFile) {
    // The account name tells this file apart from the default one, whose account is empty.
    AntiSaveSystem::SetCustomSaveFile(std::make_shared<AntiSaveFileForPrefs>("user1", &prefs_));
    AntiSaveSystem::SetCustomSaveFile(nullptr);
    EXPECT_EQ(AntiSaveSystem::SaveFile().account(), "");
    EXPECT_NE(dynamic_cast<AntiSaveFileForPrefs*>(&AntiSaveSystem::SaveFile()), nullptr);
}

}  // namespace
}  // namespace VyrGame::AntiAddiction
