/*
 * Checks the manager against small language and text tables on disk: which language a call ends up
 * with, which texts are then found, and how often CHANGED is posted. Tests of a switch call Init
 * first, since changes before it are dropped, and then read the state back through Manager(). Key
 * 1014 tells which file was loaded, because its wording differs by language. Later tests reach the
 * manager from outside, through the user settings, the locator and the text source, which need the
 * services registered.
 */
#include "framework_data/localization/localization_manager.h"

#include <gtest/gtest.h>

#include "framework/core/visitor.h"
#include "framework_data/config/localized_text_source.h"
#include "framework_data/localization/testing/localization_fixture.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {
namespace {

using engine::LogLevel;
using engine::SystemLanguage;

// Adds a counter of CHANGED posts to the shared fixture. A test that calls CountChanges before
// Init also counts Init's own post; one that calls it afterwards starts from zero.
class LocalizationManagerTest : public testing::LocalizationTest {
  protected:
    // Counts the "CHANGED" posts from now on.
    void CountChanges() {
        Manager().AddListener(LocalizationManager::CHANGED,
                              EventHandle<>(this, &LocalizationManagerTest::OnChanged));
    }
    void OnChanged() { ++changes; }
    int changes = 0;
};

TEST_F(LocalizationManagerTest, ChangesBeforeInitAreIgnoredAndInitDecidesTheLanguage) {
    CountChanges();
    Manager().ChangeLanguage(LanguageId::Chinese);
    Manager().ChangeSecondaryLanguage(LanguageId::Chinese);
    EXPECT_FALSE(Manager().IsInit());
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::None);
    // The table exists from the constructor on but has no file loaded yet, so the lookup finds
    // nothing instead of failing.
    EXPECT_EQ(Manager().GetLocalization("1014"), std::nullopt);
    EXPECT_EQ(changes, 0);

    Manager().Init(LanguageId::French, LanguageId::None, LanguageId::English);
    EXPECT_TRUE(Manager().IsInit());
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::French);
    EXPECT_EQ(Manager().SecondaryLanguage(), LanguageId::None);
    EXPECT_EQ(Manager().GetLocalization("1014"), "Quitter le jeu ?");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Has(LogLevel::Info,
                        "[LocalizationManager]初始化：primaryLanguage=French secondaryLanguage=None "
                        "preferDefaultLanguage=English"));

    // A second Init changes nothing and posts nothing.
    Manager().Init(LanguageId::Chinese, LanguageId::Arabic, LanguageId::Chinese);
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::French);
    EXPECT_EQ(Manager().SecondaryLanguage(), LanguageId::None);
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationManagerTest, EverySwitchPostsChangedButTheSameLanguageReloadsNothing) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    CountChanges();
    // The address of the stored text serves as a marker: it stays the same while the table is not
    // loaded again, which comparing the text could not show.
    const std::string* before = Manager().FindLocalization("1014");
    ASSERT_NE(before, nullptr);

    Manager().ChangeLanguage(LanguageId::English);
    EXPECT_EQ(changes, 1);
    // The same row: the table was not reloaded.
    EXPECT_EQ(Manager().FindLocalization("1014"), before);

    Manager().ChangeLanguage(LanguageId::Chinese);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::Chinese);
    EXPECT_EQ(Manager().GetLocalization("1014"), "退出游戏？");
    // The English-only key is gone with the English table.
    EXPECT_EQ(Manager().GetLocalization("2001"), std::nullopt);

    // The secondary slot has its own table, so the primary text below stays Chinese.
    Manager().ChangeSecondaryLanguage(LanguageId::French);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Manager().GetSecondaryLocalization("1014"), "Quitter le jeu ?");
    EXPECT_EQ(Manager().GetLocalization("1014"), "退出游戏？");
}

TEST_F(LocalizationManagerTest, EmptyAndUnknownKeysHaveNoTextAndNoFallback) {
    Manager().Init(LanguageId::French, LanguageId::None, LanguageId::English);
    EXPECT_EQ(Manager().GetLocalization(""), std::nullopt);
    // "2001" exists only in English: no fallback to another language or the key.
    EXPECT_EQ(Manager().GetLocalization("2001"), std::nullopt);
    EXPECT_EQ(Manager().GetLocalization("nope"), std::nullopt);
    // No secondary language chosen: its table stays empty.
    EXPECT_EQ(Manager().GetSecondaryLocalization("1014"), std::nullopt);
    // A missing text is an ordinary result, so these lookups log no error.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// Each case inits with None, so Switch has to resolve the language itself. German on the device
// with French preferred gives French, as the table has no German row; German with Thai preferred
// finds neither and ends at the first row, English.
TEST_F(LocalizationManagerTest, DefaultLanguageFollowsDeviceThenPreferredThenFirstRow) {
    struct Case {
        SystemLanguage device;
        LanguageId preferDefault;
        LanguageId expected;
    };
    const Case cases[] = {
        {SystemLanguage::ChineseSimplified, LanguageId::French, LanguageId::Chinese},  // 40 counts as Chinese
        {SystemLanguage::Arabic, LanguageId::French, LanguageId::Arabic},
        {SystemLanguage::German, LanguageId::French, LanguageId::French},     // device not listed
        {SystemLanguage::Unknown, LanguageId::Chinese, LanguageId::Chinese},  // Unknown counts as None
        {SystemLanguage::German, LanguageId::Thai, LanguageId::English},      // neither listed: first row
        {SystemLanguage::German, LanguageId::None, LanguageId::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageIdName(c.expected) + " from device " +
                     std::to_string(static_cast<int>(c.device)));
        // Init works once per manager, so every case needs a fresh one from this call; otherwise
        // the first case's preferred language would stay in force.
        UseContentRoot(TestDataRoot());
        // Set before Init, which reads the device language while resolving None.
        engine::SystemInfo::SetLanguageOverride(c.device);
        Manager().Init(LanguageId::None, LanguageId::None, c.preferDefault);
        EXPECT_EQ(Manager().DefaultLanguage(), c.expected);
        // Init(None) switched to that default.
        EXPECT_EQ(Manager().CurrentLanguage(), c.expected);
    }
}

// French is the device language and is listed, so None leads from Chinese to French; the preferred
// English is not reached.
TEST_F(LocalizationManagerTest, ChangeToNoneTakesTheDefaultLanguage) {
    engine::SystemInfo::SetLanguageOverride(SystemLanguage::French);
    Manager().Init(LanguageId::Chinese, LanguageId::None, LanguageId::English);
    Manager().ChangeLanguage(LanguageId::None);
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::French);
    EXPECT_EQ(Manager().GetLocalization("1101"), "Générique");
}

// Thai, number 36, has no row here. Switch stores the requested id while GetLanguageConfig hands
// back the English row, so the id and the texts differ.
TEST_F(LocalizationManagerTest, AnUnlistedLanguageBecomesCurrentWithTheFirstListedTexts) {
    Manager().Init(LanguageId::Thai, LanguageId::None, LanguageId::English);
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::Thai);
    EXPECT_EQ(static_cast<int>(Manager().CurrentLanguage()), 36);
    EXPECT_EQ(Manager().GetLocalization("1014"), "Quit the game?");
    EXPECT_EQ(Manager().GetLanguageConfig(LanguageId::Thai).id, "English");
    EXPECT_EQ(Manager().GetLanguageConfig(LanguageId::Arabic).file, "lang_ar");
}

// With no rows, GetLanguageConfig falls through to GetFirstLanguage, which gives a record with
// inited false and an empty file name. Init then tries to load plain "Config/", which yields no
// texts.
TEST_F(LocalizationManagerTest, AnEmptyLanguageTableDefaultsToEnglishWithTheEmptyRecord) {
    UseContentRoot(TestDataRoot() / "empty");
    EXPECT_EQ(Manager().DefaultLanguage(), LanguageId::English);
    const LanguageVO vo = Manager().GetLanguageConfig(LanguageId::French);
    EXPECT_FALSE(vo.inited);
    EXPECT_EQ(vo.file, "");
    EXPECT_EQ(LanguageCfg::Instance().DefaultLanguage(), LanguageId::English);
    EXPECT_FALSE(LanguageCfg::Instance().GetFirstLanguage().inited);
    // Init still works: the missing text file is reported and every key has no text.
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    EXPECT_TRUE(Manager().IsInit());
    EXPECT_EQ(Manager().GetLocalization("1014"), std::nullopt);
    EXPECT_TRUE(log.Contains("csv文件不存在："));
}

// Row ids are matched by member name, so "6" is rejected although 6 is the number of Chinese. Such
// a row stays in the table with None as its language, and HasLanguage(None) is still false, so it
// does not count as a listed language.
TEST_F(LocalizationManagerTest, LanguageRowsNamingNoMemberAreReportedAndNeverMatch) {
    UseContentRoot(TestDataRoot() / "badid");
    auto& table = LanguageCfg::Instance();
    EXPECT_TRUE(log.Has(LogLevel::Error, "语言id配置错误：Klingon"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "语言id配置错误：6"));
    // "6" stays under its text and is no Chinese row.
    EXPECT_TRUE(table.HasData("6"));
    EXPECT_FALSE(table.HasLanguage(LanguageId::Chinese));
    EXPECT_FALSE(table.HasLanguage(LanguageId::None));
    EXPECT_FALSE(table.HasLanguage(static_cast<LanguageId>(40)));
    EXPECT_TRUE(table.HasLanguage(LanguageId::German));
    EXPECT_EQ(table.GetLanguageData(LanguageId::German).displayName, "Deutsch");
    // The first row's language is None, so the default falls to it.
    EXPECT_EQ(table.DefaultLanguage(), LanguageId::None);
    Manager().Init(LanguageId::German, LanguageId::None, LanguageId::English);
    EXPECT_EQ(Manager().GetLocalization("1014"), "Spiel beenden?");
}

TEST_F(LocalizationManagerTest, ReloadReadsTheFilesAgainWithoutPosting) {
    Manager().Init(LanguageId::English, LanguageId::French, LanguageId::English);
    CountChanges();
    const std::string* before = Manager().FindLocalization("1014");
    // Both tables are loaded again, since a secondary language is set; the counter stays at zero
    // because Reload does not dispatch.
    Manager().Reload();
    EXPECT_EQ(changes, 0);
    EXPECT_NE(Manager().FindLocalization("1014"), before);
    EXPECT_EQ(Manager().GetLocalization("1014"), "Quit the game?");
    EXPECT_EQ(Manager().GetSecondaryLocalization("1014"), "Quitter le jeu ?");
    // The separate table holds Chinese texts without touching the slots, so the primary text
    // afterwards is still English.
    auto own = Manager().Internal_CreateLocalizationCfg(LanguageId::Chinese);
    EXPECT_EQ(own->GetText("1014"), "退出游戏？");
    EXPECT_EQ(Manager().GetLocalization("1014"), "Quit the game?");
}

TEST_F(LocalizationManagerTest, TheUserLanguageSettingSwitchesTheLanguage) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    CountChanges();
    // The setting takes a plain number, 6 for Chinese. The changer installed by
    // RegisterLocalizationServices casts it and calls ChangeLanguage, which makes the single post.
    Visitor::UserData()->SetLanguageId(static_cast<int>(LanguageId::Chinese));
    EXPECT_EQ(Visitor::UserData()->LanguageId(), 6);
    EXPECT_EQ(Manager().CurrentLanguage(), LanguageId::Chinese);
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationManagerTest, TheLocatorAndTheTablesTextSourceReachTheManager) {
    ASSERT_EQ(Visitor::Localization(), &Manager());
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    EXPECT_EQ(LocalizedTextSource::GetText("1101"), "Credits");
    // The text source answers an unknown key with an empty string, where GetLocalization gives no
    // value.
    EXPECT_EQ(LocalizedTextSource::GetText("missing"), "");
    const ValueDropdownList items = LocalizedTextSource::GetTextDropdown();
    ASSERT_EQ(items.size(), 4u);
    // Rich tags are removed from the captions; unknown custom tags stay.
    EXPECT_EQ(items[0].text, "1014(Quit the game?)");
    EXPECT_EQ(items[0].value, "1014");
}

TEST_F(LocalizationManagerTest, TheSelectionListFiltersCutsAndIsCachedUntilTheNextLoad) {
    Manager().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    auto& table = Manager().PrimaryLocalizeCfg();
    // The filter matches Credits regardless of case. The caption 1101(Credits) is cut after 8
    // characters to 1101(Cre and gets three dots, while the value keeps the full key.
    const ValueDropdownList& list = table.GetSelectionList("credit", 8);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "1101(Cre...");
    EXPECT_EQ(list[0].value, "1101");
    // Cached: a later filter is ignored.
    EXPECT_EQ(table.GetSelectionList("", 0).size(), 1u);
    // Reload fills the same table object, so the reference stays usable, and it drops the cached
    // list: an empty filter now gives all four keys.
    Manager().Reload();
    EXPECT_EQ(table.GetSelectionList("", 0).size(), 4u);
}

// Name lookup is exact: it respects case and takes no digits. A number without a member is printed
// as its digits, as 40 shows. None and Unknown have an empty code.
TEST(LanguageIdTest, NamesNumbersAndCodes) {
    EXPECT_EQ(LanguageIdName(LanguageId::None), "None");
    EXPECT_EQ(LanguageIdName(LanguageId::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(LanguageIdName(static_cast<LanguageId>(40)), "40");
    EXPECT_EQ(LanguageIdFromName("Arabic"), LanguageId::Arabic);
    EXPECT_EQ(LanguageIdFromName("arabic"), std::nullopt);
    EXPECT_EQ(LanguageIdFromName("1"), std::nullopt);
    EXPECT_EQ(LanguageCode(LanguageId::Chinese), "zh-cn");
    EXPECT_EQ(LanguageCode(LanguageId::ChineseTraditional), "zh-tw");
    EXPECT_EQ(LanguageCode(LanguageId::Arabic), "ar");
    EXPECT_EQ(LanguageCode(LanguageId::None), "");
    EXPECT_EQ(LanguageCode(LanguageId::Unknown), "");
}

}  // namespace
}  // namespace VyrGame
