/*
 * Runs DialogueCfg against the fixture's tables, checking decoding, lookup of several ids and
 * editor captions. The table is a shared instance, so it is reset around each test to keep loaded
 * records from carrying over.
 */
#include "framework_data/config/dialogue_cfg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_data/config/testing/table_test_fixture.h"

namespace VyrGame {
namespace {

class DialogueCfgTest : public testing::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // Reset after the base set-up, so the Instance() call in a test comes once the fixture is
        // ready; TearDown undoes the two steps in reverse.
        DialogueCfg::Internal_ResetInstance();
    }
    void TearDown() override {
        DialogueCfg::Internal_ResetInstance();
        TableTest::TearDown();
    }
};

TEST_F(DialogueCfgTest, DecodesIdAndTextKey) {
    auto line = DialogueCfg::Instance().GetData(31002);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->id, "31002");
    EXPECT_EQ(line->localizationKey, "3102");
}

TEST_F(DialogueCfgTest, GetDialoguesAppendsOneEntryPerIdNoneForUnknown) {
    std::vector<std::shared_ptr<DialogueVO>> result;
    result.push_back(nullptr);  // appended to, not replaced
    DialogueCfg::Instance().GetDialogues({"31001", "99999", "20001"}, result);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result[1]->localizationKey, "3101");
    EXPECT_EQ(result[2], nullptr);
    EXPECT_EQ(result[3]->localizationKey, "6001");
}

TEST_F(DialogueCfgTest, EditorCaptionIsTheIdAndListShowsTheText) {
    LocalizedTextSource::SetTextLookup([](std::string_view key) { return "t" + std::string(key); });
    DialogueCfg& table = DialogueCfg::Instance();
    table.InitEditorItems();
    EXPECT_EQ(table.EditorItems()[0]->displayName, "31001");
    EXPECT_EQ(table._IDList()[0], (PopUpDataCollection{"31001", "31001.t3101"}));
}

}  // namespace
}  // namespace VyrGame
