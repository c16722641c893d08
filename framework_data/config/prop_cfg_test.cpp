/*
 * Checks how prop rows decode, how repeated and unknown ids behave, and how the editor captions
 * read. Nearly every test goes through the shared PropCfg instance, which loads the bundled test
 * table when it is constructed. The fixture therefore discards that instance around each test, so
 * rows or captions from one test do not reach the next.
 */
#include "framework_data/config/prop_cfg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "framework_data/config/testing/table_test_fixture.h"

namespace VyrGame {
namespace {

class PropCfgTest : public testing::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // The reset follows the base SetUp, so the next Instance() loads from the test content
        // root.
        PropCfg::Internal_ResetInstance();
    }
    void TearDown() override {
        // The table is dropped before the base class restores the content root and clears the text
        // lookup, the reverse of SetUp.
        PropCfg::Internal_ResetInstance();
        TableTest::TearDown();
    }
};

TEST_F(PropCfgTest, DecodesEveryColumnOfTheBundledShape) {
    engine::LogCapture capture;
    PropCfg& table = PropCfg::Instance();
    auto key = table.GetData("1");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ID, "1");
    EXPECT_EQ(key->Key, "4001");
    EXPECT_EQ(key->UIIcon, "icon_key");
    EXPECT_EQ(key->UsageCount, 2);
    EXPECT_FLOAT_EQ(key->s1, 1.2f);
    EXPECT_FLOAT_EQ(key->s2, 1.5f);
    // A scale that is not a number reads 0.
    EXPECT_EQ(table.GetData("5")->s1, 0.0f);
    // The bad scale cell does not spoil its row: the count beside it still decodes.
    EXPECT_EQ(table.GetData("5")->UsageCount, 3);
}

TEST_F(PropCfgTest, RepeatedIdKeepsTheFirstRowAndIsReportedTwice) {
    // The capture has to exist before Instance(), because the repeated id is logged while the
    // table is being constructed and loaded.
    engine::LogCapture capture;
    PropCfg& table = PropCfg::Instance();
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Prop表里有数据重复，重复值为7，请检查."));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Prop文件键值重复:7"));
    EXPECT_EQ(table.GetData("7")->Key, "4007");
    EXPECT_EQ(table.GetData("7")->UIIcon, "icon_lamp");
    std::vector<std::string> ids;
    for (const auto& vo : table.GetConfigList()) ids.push_back(vo->ID);
    // File order, the repeated id once, the row without an id left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "5", "7"}));
}

TEST_F(PropCfgTest, UnknownIdGivesNone) {
    EXPECT_EQ(PropCfg::Instance().GetData("404"), nullptr);
    EXPECT_EQ(PropCfg::Instance().GetData(""), nullptr);
}

TEST_F(PropCfgTest, MissingColumnsDecodeAsZeroAndEmpty) {
    PropCfg& table = PropCfg::Instance();
    // Only two of the six columns are present, and row 10 holds "x" as its scale, so both a
    // missing column and an unreadable number are covered.
    table.LoadCSV(CSV("Prop", "ID,DefaultScale\n9,1.2\n10,x"));
    auto nine = table.GetData("9");
    EXPECT_EQ(nine->UsageCount, 0);
    EXPECT_EQ(nine->Key, "");
    EXPECT_FLOAT_EQ(nine->s1, 1.2f);
    EXPECT_EQ(nine->s2, 0.0f);
    EXPECT_EQ(table.GetData("10")->s1, 0.0f);
}

TEST_F(PropCfgTest, EditorCaptionsUseTheLocalizedName) {
    LocalizedTextSource::SetTextLookup([](std::string_view key) {
        // Only key 4001 has a text, so the other captions show an empty name: "5()" and "7.".
        return key == "4001" ? std::string("钥匙") : std::string();
    });
    PropCfg& table = PropCfg::Instance();
    table.InitEditorItems();
    ASSERT_EQ(table.EditorItems().size(), 3u);
    EXPECT_EQ(table.EditorItems()[0]->displayName, "1(钥匙)");
    EXPECT_EQ(table.EditorItems()[1]->displayName, "5()");
    const auto ids = table._IDList();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], (PopUpDataCollection{"1", "1.钥匙"}));
    EXPECT_EQ(ids[2], (PopUpDataCollection{"7", "7."}));
}

}  // namespace
}  // namespace VyrGame
