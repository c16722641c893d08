/*
 * Checks the achievement table against a small test file: row order, type decoding, the two kinds
 * of caption and the dropdown of the id attribute. The table is a singleton, so the fixture resets
 * it around each test and the first Instance call loads the file again.
 */
#include "framework_data/config/achievement_cfg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "framework_data/config/testing/table_test_fixture.h"
#include "framework_data/config/vyr_config_id_attribute.h"

namespace VyrGame {
namespace {

class AchievementCfgTest : public testing::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // Reset after the base setup, so a table loaded by an earlier test is not reused here.
        AchievementCfg::Internal_ResetInstance();
    }
    void TearDown() override {
        // Dropped before the base teardown, in the reverse order of SetUp.
        AchievementCfg::Internal_ResetInstance();
        TableTest::TearDown();
    }
};

TEST_F(AchievementCfgTest, ListsAchievementsInFileOrderWithTheirTypes) {
    engine::LogCapture capture;  // the test table starts with a byte-order mark
    const auto& list = AchievementCfg::Instance().GetConfigList();
    std::vector<std::string> ids;
    for (const auto& vo : list) ids.push_back(vo->id);
    // The ids are neither in numeric nor in text order, so a table that sorted its rows would fail
    // here.
    EXPECT_EQ(ids, (std::vector<std::string>{"12", "5", "1", "15"}));
    EXPECT_EQ(list[0]->type, AchievementType::Normal);
    EXPECT_EQ(list[1]->type, AchievementType::Hide);
    // An empty or non-numeric type is 0, neither member.
    EXPECT_EQ(static_cast<int>(list[2]->type), 0);
    EXPECT_EQ(static_cast<int>(list[3]->type), 0);
    EXPECT_EQ(list[0]->title, "5012");
    EXPECT_EQ(list[0]->lockDesc, "5112");
    EXPECT_EQ(list[0]->unlockDesc, "5212");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "【CSV信息】文件achievement含有BOM文件头，已自动去除！"));
}

TEST_F(AchievementCfgTest, EditorCaptionShowsTheTitleKeyAndSelectionTheText) {
    LocalizedTextSource::SetTextLookup([](std::string_view key) { return key == "5012" ? "Explorer" : ""; });
    AchievementCfg& table = AchievementCfg::Instance();
    table.InitEditorItems();
    // The caption keeps the raw key "5012" although a text is available for it. The selection
    // entry below looks the key up and shows "Explorer".
    EXPECT_EQ(table.EditorItems()[0]->displayName, "12(5012)");
    EXPECT_EQ(table.SelectionIds()[0], (PopUpDataCollection{"12", "12Explorer"}));
}

TEST_F(AchievementCfgTest, AchievementIdAttributeOffersTheTableIds) {
    AchievementIdAttribute attribute;
    // Editor items exist only once the table made them.
    EXPECT_EQ(attribute.SetValueDropdown(), (ValueDropdownList{{"None", ""}}));
    AchievementCfg::Instance().InitEditorItems();
    const ValueDropdownList items = attribute.SetValueDropdown();
    // Four table rows plus the leading "None" entry, whose value is the empty id.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], (ValueDropdownItem{"None", ""}));
    EXPECT_EQ(items[1], (ValueDropdownItem{"12(5012)", "12"}));
    EXPECT_EQ(items[2], (ValueDropdownItem{"5(5005)", "5"}));
}

}  // namespace
}  // namespace VyrGame
