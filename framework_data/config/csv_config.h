#pragma once
// A typed table: a CSV resource decoded into records of type T, looked up by
// id. T2 is the concrete table class, which names itself:
//
//     class PropCfg final : public CSVConfig<PropVO, PropCfg>, public IConfigView {
//       public:
//         PropCfg() : CSVConfig("Config/Prop") { LoadNow(); }
//       protected:
//         PropVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override;
//         void OnProviderEditorItemHandle(ConfigEditorItem& item, const PropVO& vo) override;
//     };
//     auto prop = PropCfg::Instance().GetData("7");   // null when unknown
//
// Instance() makes the table on first use (which loads it) and keeps it for
// the life of the process. The one-type form CSVConfig<T> has no instance:
// its owner makes its tables, empty or with a file name.
//
// Records are shared: a reload makes new records, and holders of old ones
// keep them. ConfigList is built on first request after each load.
//
// The editor members (IConfig) read the record's registered fields
// (ENGINE_REFLECT), so records used with them are registered.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "framework_data/config/base_config.h"
#include "framework_data/config/config_editor_item.h"
#include "framework_data/config/config_util.h"
#include "framework_data/config/csv.h"
#include "framework_data/config/csv_data.h"
#include "framework_data/config/csv_line.h"
#include "framework_data/config/i_config.h"
#include "framework_data/config/pop_up_data_collection.h"
#include "framework_data/config/record_text.h"

namespace VyrGame {

template <class T, class T2 = void>
class CSVConfig : public BaseConfig, public IConfig {
    // The class of the single instance (T2; nothing for the one-type form).
    using InstanceType = std::conditional_t<std::is_void_v<T2>, BaseConfig, T2>;

  public:
    using RecordList = std::vector<std::shared_ptr<T>>;

    CSVConfig() = default;
    // Keeps the path; the table class's constructor calls LoadNow().
    explicit CSVConfig(std::string fileName) : BaseConfig(std::move(fileName)) {}

    // The table of class T2, made and loaded on first use.
    static InstanceType& Instance()
        requires(!std::is_void_v<T2>)
    {
        if (!instance) instance = std::make_unique<T2>();
        return *instance;
    }
    static bool HasInstance()
        requires(!std::is_void_v<T2>)
    {
        return instance != nullptr;
    }
    // Drops the instance, so the next Instance() makes and loads a new one
    // (tests).
    static void Internal_ResetInstance()
        requires(!std::is_void_v<T2>)
    {
        instance.reset();
    }

    // The record of an id; null for an empty or unknown id.
    std::shared_ptr<T> GetData(std::string_view key) const {
        if (key.empty()) return nullptr;
        return csvData.GetDataBy(key);
    }
    std::shared_ptr<T> GetData(int key) const { return csvData.GetDataByIntId(key); }
    std::shared_ptr<T> GetData(const char* key) const { return GetData(std::string_view(key == nullptr ? "" : key)); }
    std::shared_ptr<T> GetData(const std::string& key) const { return GetData(std::string_view(key)); }
    bool HasData(std::string_view key) const { return csvData.HasData(key); }

    // Every record in the store's order; the same list until the next load.
    const RecordList& ConfigList() { return GetConfigList(); }
    const RecordList& GetConfigList() {
        if (!cfgList) {
            cfgList = std::make_shared<RecordList>();
            cfgList->reserve(csvData.ItemList().size());
            for (const auto& [key, record] : csvData.ItemList()) cfgList->push_back(record);
        }
        return *cfgList;
    }

    // The editor dropdown of the ids.
    std::vector<PopUpDataCollection> SelectionIdList() { return ConfigUtil::GetConfigDropdownList(this); }

    // ----- IConfig
    std::vector<RecordRef> ConfigItems() override {
        std::vector<RecordRef> items;
        for (const auto& record : GetConfigList()) items.emplace_back(record);
        return items;
    }
    const std::string& FileName() const override { return BaseConfig::FileName(); }
    std::string IdName() const override { return _headers.empty() ? std::string() : _headers.front(); }
    std::vector<std::shared_ptr<ConfigEditorItem>>& EditorItems() override { return editorItems; }

    TableData GetTableData(const RecordRef& vo) override {
        const T* record = vo.As<T>();
        if (record == nullptr) return {};
        TableData tableData = GetTableData(*record);
        OnProviderTableDataHandle(tableData, *record);
        return tableData;
    }
    // The record's texts by field (record_text.h); empty for a record type
    // that is not registered.
    TableData GetTableData(const T& vo) const {
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find<T>();
        if (type == nullptr) return {};
        return RecordText::Fields(*type, &vo);
    }

    // A new item with the public fields of `item` and a copy of its record.
    std::shared_ptr<ConfigEditorItem> Clone(const ConfigEditorItem& item) override {
        auto copy = std::make_shared<ConfigEditorItem>();
        copy->CsvConfig = item.CsvConfig;
        copy->treePath = item.treePath;
        copy->OnValueChangedAction = item.OnValueChangedAction;
        if (const T* record = item.data.template As<T>()) {
            copy->data = RecordRef(std::make_shared<T>(*record));
        } else {
            copy->data = item.data.CopyByFields();
        }
        copy->displayName = HashCodeText(copy.get());
        if (const T* record = copy->data.template As<T>()) OnProviderEditorItemHandle(*copy, *record);
        return copy;
    }
    // A new item over a new default record of this table.
    std::shared_ptr<ConfigEditorItem> Create() override {
        auto item = std::make_shared<ConfigEditorItem>();
        auto record = std::make_shared<T>();
        item->data = RecordRef(record);
        item->displayName = HashCodeText(item.get());
        item->CsvConfig = this;
        OnProviderEditorItemHandle(*item, *record);
        return item;
    }
    // One item per record of ConfigList, captioned by the table.
    void InitEditorItems() override {
        editorItems.clear();
        for (const auto& record : GetConfigList()) {
            auto item = std::make_shared<ConfigEditorItem>();
            item->data = RecordRef(record);
            item->displayName = HashCodeText(record.get());
            // Linked to this table, so the item's file name, id and clone work.
            item->CsvConfig = this;
            OnProviderEditorItemHandle(*item, *record);
            editorItems.push_back(std::move(item));
        }
    }

  protected:
    // Decodes one row: returns the record and sets its key (the id column).
    virtual T OnDecodeCSVHandle(const CSVLine& data, std::string& key) = 0;
    // Sets the editor caption of a record's item.
    virtual void OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const T& vo) = 0;
    // Adds or changes texts of a record's table data.
    virtual void OnProviderTableDataHandle(TableData& /*tableData*/, const T& /*vo*/) {}

    void OnParserHandle(const CSV& csv) override {
        _headers = csv.Headers();
        _comments = csv.Comments();
        csvData.InitCSV(csv, [this](const CSVLine& line, std::string& key) { return OnDecodeCSVHandle(line, key); });
    }
    void OnParserResetHandle() override {
        BaseConfig::OnParserResetHandle();
        cfgList.reset();
        csvData.Clear();
    }

    const std::vector<std::string>& Headers() const { return _headers; }
    void SetHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::optional<std::vector<std::string>>& Comments() const { return _comments; }
    void SetComments(std::optional<std::vector<std::string>> comments) { _comments = std::move(comments); }

    CSVData<T> csvData;

  private:
    static inline std::unique_ptr<InstanceType> instance;

    std::shared_ptr<RecordList> cfgList;
    std::vector<std::string> _headers;
    std::optional<std::vector<std::string>> _comments;
    std::vector<std::shared_ptr<ConfigEditorItem>> editorItems;
};

}  // namespace VyrGame
