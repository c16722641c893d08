/*
 * Checks the typed table from loading to lookup: hook order, single instance, repeated ids,
 * reloads and tables that come out empty. Two small tables over one record type drive it: one has
 * a shared instance and logs its hook calls, the other is made by each test that needs it. Loading
 * runs inside their file-loading constructors, so a log capture meant to see a first load has to
 * exist before the table does. The instance and its construction counter are static and outlive a
 * single test, so the fixture drops the instance around each test and the counter is compared with
 * an earlier reading.
 */
#include "framework_data/config/csv_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/config/testing/table_test_fixture.h"

namespace VyrGame {
namespace {

struct ItemVO {
    std::string id;
    std::string name;
    int count = 0;
};

// A table over testdata/Config/Items.csv that records its hook calls.
class ItemCfg final : public CSVConfig<ItemVO, ItemCfg> {
  public:
    // LoadNow runs here and not in the base constructor, because the hooks are virtual and reach
    // this class's overrides only once its bases and members are built. The hooks push into calls,
    // which is ready by then.
    ItemCfg() : CSVConfig("Config/Items") {
        ++made;
        LoadNow();
    }

    std::vector<std::string> calls;
    static inline int made = 0;

  protected:
    ItemVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override {
        ItemVO vo;
        vo.id = data.GetString("id");
        vo.name = data.GetString("name");
        vo.count = data.GetInt("count");
        // The store files the record under key, not under vo.id, and drops a record whose key
        // stays empty.
        key = vo.id;
        return vo;
    }
    void OnProviderEditorItemHandle(ConfigEditorItem& item, const ItemVO& vo) override { item.displayName = vo.name; }
    void OnParserBeginHandle() override { calls.push_back("begin"); }
    void OnParserHandle(const CSV& csv) override {
        calls.push_back("parse");
        // Without this forward the headers and records would never be stored, though the hook log
        // would look right.
        CSVConfig::OnParserHandle(csv);
    }
    void OnParserEndHandle() override { calls.push_back("end"); }
    void OnParserResetHandle() override {
        calls.push_back("reset");
        // The base call drops the cached list and clears the store; without it, a load that fails
        // after the reset would still show the old records.
        CSVConfig::OnParserResetHandle();
    }
};

// The one-type form: made by its owner, no instance.
class NoteTable final : public CSVConfig<ItemVO> {
  public:
    NoteTable() = default;
    explicit NoteTable(std::string fileName) : CSVConfig(std::move(fileName)) { LoadNow(); }

  protected:
    // The line is shared by tables of this record type and re-pointed at each row, so the record
    // takes its own copies of the texts. count is not read here and stays 0.
    ItemVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override {
        ItemVO vo;
        vo.id = data.GetString("id");
        vo.name = data.GetString("name");
        key = vo.id;
        return vo;
    }
    void OnProviderEditorItemHandle(ConfigEditorItem&, const ItemVO&) override {}
};

std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<ItemVO>>& list) {
    std::vector<std::string> ids;
    for (const auto& vo : list) ids.push_back(vo->id);
    return ids;
}

class CsvConfigTest : public testing::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        ItemCfg::Internal_ResetInstance();
    }
    void TearDown() override {
        // Drops the instance before the base teardown, so no table made under this test's content
        // root reaches the next test.
        ItemCfg::Internal_ResetInstance();
        TableTest::TearDown();
    }
};

TEST_F(CsvConfigTest, InstanceIsMadeAndLoadedOnFirstUseOnly) {
    EXPECT_FALSE(ItemCfg::HasInstance());
    const int madeBefore = ItemCfg::made;
    ItemCfg& first = ItemCfg::Instance();
    EXPECT_EQ(ItemCfg::made, madeBefore + 1);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"begin", "parse", "end"}));
    ItemCfg& second = ItemCfg::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(ItemCfg::made, madeBefore + 1);
    EXPECT_EQ(second.calls.size(), 3u);
}

TEST_F(CsvConfigTest, RepeatedIdIsLoggedByReaderAndStoreAndFirstRowWins) {
    // Set up before Instance(), since both messages are logged while the table loads.
    engine::LogCapture capture;
    ItemCfg& table = ItemCfg::Instance();
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Items表里有数据重复，重复值为2，请检查."));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Items文件键值重复:2"));
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 2);
    ASSERT_NE(table.GetData("2"), nullptr);
    EXPECT_EQ(table.GetData("2")->name, "pear");
    EXPECT_EQ(table.GetData("2")->count, 0);  // "x" is not a number
    // Ids in file order, each once, the row with an empty id left out.
    EXPECT_EQ(IdsOf(table.ConfigList()), (std::vector<std::string>{"1", "2", "10"}));
}

// Several repeats spread over a table: each later row of an id is dropped
// with its own message, in file order, and every id after a repeat still
// finds its own record.
TEST_F(CsvConfigTest, RepeatsAnywhereKeepTheFirstRowOfEachId) {
    NoteTable table;
    engine::LogCapture capture;
    // The keys reaching the index are 1, 2, 1, 3, 2, 2, 4. Entries 0 and 1 stay in place, entry 3
    // closes up to position 2 and entry 6 to position 3, so finding "4" with name "h" shows that
    // the index follows the moved entries.
    table.LoadCSV(CSV("Notes", "id,name\n1,a\n2,b\n1,c\n3,d\n2,e\n,f\n2,g\n4,h"));
    EXPECT_EQ(IdsOf(table.GetConfigList()), (std::vector<std::string>{"1", "2", "3", "4"}));
    const std::pair<const char*, const char*> expected[] = {{"1", "a"}, {"2", "b"}, {"3", "d"}, {"4", "h"}};
    for (const auto& [id, name] : expected) {
        ASSERT_NE(table.GetData(id), nullptr) << id;
        EXPECT_EQ(table.GetData(id)->name, name) << id;
    }
    std::vector<std::string> storeMessages;
    for (const auto& entry : capture.Entries()) {
        // The reader logs repeats in its own words, so this keeps the store's messages apart. Id 2
        // occurs three times and gives two of them.
        if (entry.text.find("文件键值重复") != std::string::npos) storeMessages.push_back(entry.text);
    }
    EXPECT_EQ(storeMessages,
              (std::vector<std::string>{"Notes文件键值重复:1", "Notes文件键值重复:2", "Notes文件键值重复:2"}));
}

TEST_F(CsvConfigTest, LookupsByTextAndNumber) {
    ItemCfg& table = ItemCfg::Instance();
    EXPECT_EQ(table.GetData(""), nullptr);
    EXPECT_FALSE(table.HasData(""));
    EXPECT_EQ(table.GetData("99"), nullptr);
    EXPECT_FALSE(table.HasData("99"));
    // A number is turned into its decimal text first, so 10 finds the record stored under "10".
    ASSERT_NE(table.GetData(10), nullptr);
    EXPECT_EQ(table.GetData(10)->name, "melon");
    EXPECT_TRUE(table.HasData("10"));
    // Compares pointers: both overloads must return the same shared record, not equal copies.
    EXPECT_EQ(table.GetData(std::string("1")), table.GetData("1"));
    EXPECT_EQ(table.IdName(), "id");
}

TEST_F(CsvConfigTest, ConfigListIsBuiltOnceUntilTheNextLoad) {
    ItemCfg& table = ItemCfg::Instance();
    // The reference lasts until the next load, which drops the list.
    const auto& list = table.GetConfigList();
    EXPECT_EQ(&list, &table.ConfigList());
    EXPECT_EQ(list.front(), table.GetData("1"));
}

TEST_F(CsvConfigTest, ReloadReadsTheChangedFile) {
    engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder / "Config");
    // The stream is a temporary, so the file is flushed and closed before the table reads it.
    // Binary mode keeps the line ends as written.
    auto write = [&](const std::string& text) { std::ofstream(folder / "Config/Items.csv", std::ios::binary) << text; };
    write("id,name\n1,old\n2,gone");
    // Must precede Instance(), which reads the file at once.
    UseContentRoot(folder.Path());

    ItemCfg& table = ItemCfg::Instance();
    // A shared pointer, so the record outlives the store that the reload clears.
    auto oldRecord = table.GetData("1");
    EXPECT_EQ(IdsOf(table.GetConfigList()), (std::vector<std::string>{"1", "2"}));

    write("id,name\n1,new\n3,added");
    engine::LogCapture capture;
    table.calls.clear();
    table.Reload();
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "重新读取:Config/Items"));
    EXPECT_EQ(table.calls, (std::vector<std::string>{"reset", "begin", "parse", "end"}));
    EXPECT_EQ(table.GetData("1")->name, "new");
    EXPECT_EQ(table.GetData("2"), nullptr);
    EXPECT_EQ(IdsOf(table.GetConfigList()), (std::vector<std::string>{"1", "3"}));
    // Records handed out before keep their values.
    EXPECT_EQ(oldRecord->name, "old");
}

TEST_F(CsvConfigTest, LoadFileSwitchesTablesAndCsvLoadsSkipTheResource) {
    ItemCfg& table = ItemCfg::Instance();
    EXPECT_TRUE(table.IsSameFile("Config/Items"));
    EXPECT_FALSE(table.IsSameFile("Config/Other"));

    engine::LogCapture capture;
    table.calls.clear();
    table.LoadFile("Config/Missing");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "csv文件不存在：Config/Missing"));
    // The reset comes before the failure, so the old records are gone and parsing never begins;
    // the new file name is kept all the same.
    EXPECT_EQ(table.calls, (std::vector<std::string>{"reset"}));
    EXPECT_TRUE(table.GetConfigList().empty());
    EXPECT_EQ(table.GetData("1"), nullptr);
    EXPECT_EQ(table.FileName(), "Config/Missing");

    table.calls.clear();
    table.LoadCSV(CSV("Inline", "id,name\n5,five"));
    EXPECT_EQ(table.calls, (std::vector<std::string>{"reset", "begin", "parse", "end"}));
    EXPECT_EQ(table.GetData("5")->name, "five");
}

TEST_F(CsvConfigTest, TableTheReaderRejectsStaysEmpty) {
    engine::LogCapture capture;
    // Parsing still runs for a rejected table, which is how its header reaches IdName().
    NoteTable table("Config/OneColumn");
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error,
                            "【CSV错误】OneColumn不是正确的csv文件！CSV文件必须包含至少两列！"));
    EXPECT_TRUE(table.GetConfigList().empty());
    // The one header it has still names the id column.
    EXPECT_EQ(table.IdName(), "id");
}

TEST_F(CsvConfigTest, OneTypeFormIsMadeByItsOwner) {
    NoteTable empty;
    EXPECT_TRUE(empty.GetConfigList().empty());
    EXPECT_EQ(empty.IdName(), "");
    NoteTable loaded("Config/Items");
    EXPECT_EQ(loaded.GetData("10")->name, "melon");
}

TEST_F(CsvConfigTest, FileChangeHookReloadsOnlyItsOwnTable) {
    ItemCfg& table = ItemCfg::Instance();
    table.calls.clear();
    // The hook is given a path with a leading folder and an extension, while the table's own name
    // is "Config/Items". An empty call log means that not even a reset ran.
    table.OnCSVFileReload("Assets/Config/Dialogue.csv");
    EXPECT_TRUE(table.calls.empty());
    table.OnCSVFileReload("Assets/Config/Items.csv");
    EXPECT_EQ(table.calls, (std::vector<std::string>{"reset", "begin", "parse", "end"}));
}

}  // namespace
}  // namespace VyrGame
