/*
 * Exercises editor items together with a small CSV table: change tracking, captions, ids, tree
 * paths, record texts, copies and dropdown choices. Each fixture test starts with two rows loaded
 * from inline text, whose first header, level, names the id column. Loading a file that is missing
 * afterwards gives the table its file name, which tree paths need, while the editor items made
 * before stay usable. Log output is captured where a missing table or field must be reported.
 */
#include "framework_data/config/config_editor_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/config/base_key_data.h"
#include "framework_data/config/config_util.h"
#include "framework_data/config/csv_config.h"
#include "framework_data/config/vyr_config_id_attribute.h"

namespace VyrGame {
namespace {

enum class EditKind { First = 1, Second = 2 };

class EditReward : public BaseKeyData {
  public:
    std::string item;
    int count = 0;

  protected:
    void OnRead() override {
        item = GetString(0);
        count = GetInt(1);
    }
    void OnWrite() const override {
        WriteData(item);
        WriteData(count);
    }
};

struct EditVO {
    int level = 0;
    std::string name;
    bool active = false;
    EditKind kind = EditKind::First;
    std::vector<int> tags;
    float scale = 0.0f;
    std::vector<std::string> words;
    EditReward reward;
    double ratio = 0.0;
    std::int64_t big = 0;
};

}  // namespace
}  // namespace VyrGame

ENGINE_REFLECT_ENUM(VyrGame::EditKind, "Test.EditKind") {
    t.Value("First", VyrGame::EditKind::First);
    t.Value("Second", VyrGame::EditKind::Second);
}
ENGINE_REFLECT(VyrGame::EditReward, "Test.EditReward") { t.Base<VyrGame::BaseKeyData>(); }
ENGINE_REFLECT(VyrGame::EditVO, "Test.EditVO") {
    t.Field("level", &VyrGame::EditVO::level);
    t.Field("name", &VyrGame::EditVO::name);
    t.Field("active", &VyrGame::EditVO::active);
    t.Field("kind", &VyrGame::EditVO::kind);
    t.Field("tags", &VyrGame::EditVO::tags);
    t.Field("scale", &VyrGame::EditVO::scale);
    t.Field("words", &VyrGame::EditVO::words);
    t.Field("reward", &VyrGame::EditVO::reward);
    t.Field("ratio", &VyrGame::EditVO::ratio);
    t.Field("big", &VyrGame::EditVO::big);
}

namespace VyrGame {
namespace {

// A table made from inline text, keyed by "level".
class EditCfg final : public CSVConfig<EditVO, EditCfg> {
  public:
    EditCfg() = default;

  protected:
    EditVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override {
        EditVO vo;
        vo.level = data.GetInt("level");
        vo.name = data.GetString("name");
        // The row's key is the level text, so the row "1,one" is kept under "1".
        key = data.GetString("level");
        return vo;
    }
    void OnProviderEditorItemHandle(ConfigEditorItem& item, const EditVO& vo) override {
        // The angle-bracket tags stay in captions and dropdowns but are cut from tree paths, which
        // show level 1 as L1(one).
        item.displayName = "<b>L" + std::to_string(vo.level) + "</b>(" + vo.name + ")";
    }
    void OnProviderTableDataHandle(TableData& tableData, const EditVO& vo) override {
        // Adds a column that is no field of the record; it comes after the fields in Keys().
        tableData.Set("caption", "L" + std::to_string(vo.level));
    }
};

class EditIdAttribute : public VyrConfigIdAttribute {
  public:
    // The table is not owned and must outlive the attribute, which holds only the pointer.
    explicit EditIdAttribute(IConfig* table) : table_(table) {}
    IConfig* CsvConfig() override { return table_; }

  private:
    IConfig* table_;
};

class ConfigEditorItemTest : public ::testing::Test {
  protected:
    void SetUp() override { table.LoadCSV(CSV("Config/Edit", "level,name\n1,one\n2,two")); }
    EditCfg table;
};

TEST_F(ConfigEditorItemTest, ChangeFlagIsSetByChangesAndClearedByStateChanges) {
    ConfigEditorItem item;
    int calls = 0;
    item.OnValueChangedAction = [&calls](ConfigEditorItem&) { ++calls; };
    item.OnValueChanged();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(item.IsValueChanged());
    // The state goes from None to Modified, a real change, so the flag raised above is cleared.
    item.SetModifyState(ConfigEditorItemState::Modified);
    EXPECT_FALSE(item.IsValueChanged());
    item.OnValueChanged();
    // The same state again keeps the flag.
    item.SetModifyState(ConfigEditorItemState::Modified);
    EXPECT_TRUE(item.EndChangeCheck());
    // The first call has cleared the flag, so one change is reported once.
    EXPECT_FALSE(item.EndChangeCheck());
    EXPECT_EQ(item.ModifyState(), ConfigEditorItemState::Modified);
}

TEST_F(ConfigEditorItemTest, TableDataGivesTextsOfScalarsListsAndCompositeValues) {
    auto vo = std::make_shared<EditVO>();
    vo->level = 42;
    vo->name = "gate";
    vo->active = true;
    vo->kind = EditKind::Second;
    vo->scale = 0.5f;
    vo->words = {"a", "b;c"};
    vo->reward.Init("key#3", ParserType::normal);
    vo->ratio = 2.5;
    const TableData data = table.GetTableData(RecordRef(vo));
    // Keys come in the order of registration with the hook's caption last. The double and the
    // 64-bit field have none, though both are registered; the empty tags list keeps its key, with
    // empty text.
    EXPECT_EQ(data.Keys(), (std::vector<std::string>{"level", "name", "active", "kind", "tags", "scale", "words",
                                                     "reward", "caption"}));
    EXPECT_EQ(*data.Get("level"), "42");
    EXPECT_EQ(*data.Get("name"), "gate");
    EXPECT_EQ(*data.Get("active"), "True");
    // An enum gives its number, not the registered name Second.
    EXPECT_EQ(*data.Get("kind"), "2");
    EXPECT_EQ(*data.Get("tags"), "");
    EXPECT_EQ(*data.Get("scale"), "0.5");
    // Elements are joined as they are: "a" and "b;c" give a text with three entries.
    EXPECT_EQ(*data.Get("words"), "a;b;c");
    EXPECT_EQ(*data.Get("reward"), "key#3");
    EXPECT_EQ(*data.Get("caption"), "L42");

    vo->tags = {1, 2};
    vo->active = false;
    const TableData again = table.GetTableData(RecordRef(vo));
    EXPECT_EQ(*again.Get("tags"), "1;2");
    EXPECT_EQ(*again.Get("active"), "False");
    // A record of another type gives nothing.
    EXPECT_TRUE(table.GetTableData(RecordRef(std::make_shared<int>(3))).Empty());
}

TEST_F(ConfigEditorItemTest, EditorItemsCarryCaptionIdAndTreePath) {
    table.InitEditorItems();
    ASSERT_EQ(table.EditorItems().size(), 2u);
    // This reference is still used after LoadFile below, so the load must leave the editor items
    // in place.
    const auto& first = *table.EditorItems()[0];
    EXPECT_EQ(first.displayName, "<b>L1</b>(one)");
    EXPECT_EQ(first.IdName(), "level");
    EXPECT_EQ(first.IdValue(), "1");
    EXPECT_EQ(first.FileName(), "");  // the table was loaded from text, not a file
    engine::LogCapture capture;
    table.LoadFile("Config/Edit");  // missing: empties the table, keeps the name
    // "Config/Edit" loses "Config/" here, but only "Config" in the tree path, whose leading slash
    // is the one left over.
    EXPECT_EQ(first.ConfigName(), "Edit");
    EXPECT_EQ(first.GetTreePath(), "/Edit/L1(one)");
    EXPECT_EQ(first.GetTableData().Keys().front(), "level");
}

TEST_F(ConfigEditorItemTest, MissingLinksAreReported) {
    engine::LogCapture capture;
    ConfigEditorItem loose;
    loose.displayName = "orphan";
    EXPECT_EQ(loose.FileName(), "");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "CsvConfig 文件不存在: orphan"));
    EXPECT_EQ(loose.Clone(), nullptr);

    ConfigEditorItem wrongRecord;
    wrongRecord.data = RecordRef(std::make_shared<EditReward>());
    // The table is passed in because the item has none; EditReward is registered but has no level
    // field, so the id is empty and the error names the type.
    EXPECT_EQ(wrongRecord.GetIdValue(&table), "");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "EditReward 未找到成员变量：level"));
}

TEST_F(ConfigEditorItemTest, CreateAndCloneMakeNewRecords) {
    auto made = table.Create();
    ASSERT_NE(made->data.As<EditVO>(), nullptr);
    EXPECT_EQ(made->CsvConfig, &table);
    // A new record has default fields: level 0 and an empty name.
    EXPECT_EQ(made->displayName, "<b>L0</b>()");

    table.InitEditorItems();
    auto original = table.EditorItems()[1];
    engine::LogCapture capture;
    table.LoadFile("Config/Edit");
    auto copy = original->Clone();
    ASSERT_NE(copy, nullptr);
    // A different record address: the copy must not share data with the original, as the change to
    // its name below confirms.
    EXPECT_NE(copy->data.As<EditVO>(), original->data.As<EditVO>());
    EXPECT_EQ(copy->data.As<EditVO>()->name, "two");
    EXPECT_EQ(copy->displayName, "<b>L2</b>(two)");
    EXPECT_EQ(copy->treePath, "/Edit/L2(two)");
    copy->data.As<EditVO>()->name = "changed";
    EXPECT_EQ(original->data.As<EditVO>()->name, "two");
}

TEST_F(ConfigEditorItemTest, DropdownsListEditorItems) {
    EditIdAttribute attribute(&table);
    // No editor items exist until InitEditorItems runs, so only the empty choice is there.
    EXPECT_EQ(attribute.SetValueDropdown(), (ValueDropdownList{{"None", ""}}));
    table.InitEditorItems();
    EXPECT_EQ(attribute.SetValueDropdown(),
              (ValueDropdownList{{"None", ""}, {"<b>L1</b>(one)", "1"}, {"<b>L2</b>(two)", "2"}}));
    // Same data with the pairs turned round: id first, then caption.
    EXPECT_EQ(table.SelectionIdList(),
              (std::vector<PopUpDataCollection>{{"1", "<b>L1</b>(one)"}, {"2", "<b>L2</b>(two)"}}));
    EXPECT_EQ(ConfigUtil::GetConfigDropdownItems(nullptr), (ValueDropdownList{{"None", ""}}));
    EXPECT_TRUE(ConfigUtil::GetConfigDropdownList(nullptr).empty());
}

}  // namespace
}  // namespace VyrGame
