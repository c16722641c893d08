#pragma once
// The editor-facing side of a typed table (CSVConfig implements it), used by
// the table editing support; nothing in the game calls it.

#include <memory>
#include <string>
#include <vector>

#include "framework_data/config/config_editor_item.h"
#include "framework_data/config/record_ref.h"
#include "framework_data/config/record_text.h"

namespace VyrGame {

class IConfig {
  public:
    virtual ~IConfig() = default;

    // Every record, untyped.
    virtual std::vector<RecordRef> ConfigItems() = 0;
    virtual const std::string& FileName() const = 0;
    // The first header of the table; empty without headers.
    virtual std::string IdName() const = 0;
    virtual std::vector<std::shared_ptr<ConfigEditorItem>>& EditorItems() = 0;
    // The record's texts by field; empty for a record of another type.
    virtual TableData GetTableData(const RecordRef& vo) = 0;
    virtual std::shared_ptr<ConfigEditorItem> Clone(const ConfigEditorItem& item) = 0;
    virtual std::shared_ptr<ConfigEditorItem> Create() = 0;
    virtual void InitEditorItems() = 0;
};

// Marks the product's table classes.
class IConfigView {
  public:
    virtual ~IConfigView() = default;
};

}  // namespace VyrGame
