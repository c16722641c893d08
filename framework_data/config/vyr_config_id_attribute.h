#pragma once
// Table-id editor attributes: a text field holding the id of a row of
// one table, chosen from a dropdown of the table's editor items.

#include "framework_data/config/editor_attributes.h"
#include "framework_data/config/value_dropdown.h"

namespace VyrGame {

class IConfig;

class VyrConfigIdAttribute : public VyrValueDropdownAttribute {
  public:
    // The table whose ids are offered.
    virtual IConfig* CsvConfig() = 0;

    ValueDropdownList OverrideSetValueDropdown() override { return GetConfigDropdownItems(CsvConfig()); }

    // ("None", "") and then (display name, id value) per editor item.
    static ValueDropdownList GetConfigDropdownItems(IConfig* csvConfig);
};

// An achievement id.
class AchievementIdAttribute : public VyrConfigIdAttribute {
  public:
    IConfig* CsvConfig() override;
};

}  // namespace VyrGame
