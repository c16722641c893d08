#pragma once
// A table record wrapped for the table editor: caption, owning table, tree
// path, modification state and the change flag the editor polls.

#include <functional>
#include <memory>
#include <string>

#include "framework_data/config/object_editor_item.h"
#include "framework_data/config/record_text.h"

namespace VyrGame {

class IConfig;

enum class ConfigEditorItemState : int {
    None = 0,
    Modified = 1,
    Deleted = 2,
    Added = 3,
};

class ConfigEditorItem : public ObjectEditorItem {
  public:
    // Caption in editor lists, set by the owning table's caption hook.
    std::string displayName;
    // The table the record belongs to (not owned).
    IConfig* CsvConfig = nullptr;
    // Path in an editor tree, set when the item is cloned.
    std::string treePath;
    std::function<void(ConfigEditorItem&)> OnValueChangedAction;

    // The table's file name; without a table, logs
    // "CsvConfig 文件不存在: " + displayName and gives empty text.
    std::string FileName() const;
    // FileName without any "Config/".
    std::string ConfigName() const;
    // The table's id column (its first header); empty without a table.
    std::string IdName() const;
    // The text of the record's registered field named by the table's id
    // column; logs "<type> 未找到成员变量：<id name>" and gives empty text when
    // the record has no such field.
    std::string GetIdValue(IConfig* csvConfig) const;
    std::string IdValue() const { return GetIdValue(CsvConfig); }
    // FileName without any "Config", then "/", then the caption without its
    // angle-bracket tags: "/Prop/ID7(Key)".
    std::string GetTreePath() const;

    void InsertUnder(std::shared_ptr<ConfigEditorItem> byItem) { _underByItem = std::move(byItem); }
    void CleanInsertUnder() { _underByItem.reset(); }
    const std::shared_ptr<ConfigEditorItem>& GetInsertUnderItem() const { return _underByItem; }

    ConfigEditorItemState ModifyState() const { return _modifyState; }
    // A different state also clears the change flag; the same one changes
    // nothing.
    void SetModifyState(ConfigEditorItemState state);

    // The record's texts by field (IConfig::GetTableData).
    TableData GetTableData() const;
    // A copy made by the table, its tree path set; null without a table.
    std::shared_ptr<ConfigEditorItem> Clone() const;

    void OnValueChanged() override;
    // Returns the change flag and clears it.
    bool EndChangeCheck();
    bool IsValueChanged() const { return isValueChanged; }

  private:
    ConfigEditorItemState _modifyState = ConfigEditorItemState::None;
    std::shared_ptr<ConfigEditorItem> _underByItem;
    bool isValueChanged = false;
};

// Decimal text of an object's hash code: the default caption of new editor
// items before their table's caption hook runs.
std::string HashCodeText(const void* object);

}  // namespace VyrGame
