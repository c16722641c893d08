#pragma once
// Editor attributes: plain data holders with which the framework and the
// game mark fields for the editor (dropdowns, file and scene pickers, change
// callbacks). The field drawers that read them are editor code that this
// program does not include, so at run time these only keep their data.
//
// The three bases stand in for the attribute bases the editor knows:
// FieldAttribute for attributes drawn on one field, MemberAttribute for
// attributes on any member, and DropdownAttributeBase / LabelAttributeBase
// for the editor library's value-dropdown and label-text attributes.

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework_data/config/value_dropdown.h"

namespace VyrGame {

class MemberAttribute {
  public:
    virtual ~MemberAttribute() = default;
};

class FieldAttribute : public MemberAttribute {};

// The editor library's value dropdown: the items come from the member
// named here.
class DropdownAttributeBase : public MemberAttribute {
  public:
    explicit DropdownAttributeBase(std::string memberName) : MemberName(std::move(memberName)) {}
    std::string MemberName;
};

// The editor library's label text.
class LabelAttributeBase : public MemberAttribute {
  public:
    explicit LabelAttributeBase(std::string text, bool nicifyText = false)
        : Text(std::move(text)), NicifyText(nicifyText) {}
    std::string Text;
    bool NicifyText;
};

// A field edited through a value dropdown whose items come from a member
// (by name), from a function, or from the subclass's
// OverrideSetValueDropdown.
class VyrValueDropdownAttribute : public DropdownAttributeBase {
  public:
    using DropdownSource = std::function<ValueDropdownList()>;

    // Items from OverrideSetValueDropdown (empty in this base).
    VyrValueDropdownAttribute() : DropdownAttributeBase("") {
        SetValueDropdown = [this] { return OverrideSetValueDropdown(); };
    }
    explicit VyrValueDropdownAttribute(std::string memberName) : DropdownAttributeBase(std::move(memberName)) {}
    explicit VyrValueDropdownAttribute(DropdownSource source)
        : DropdownAttributeBase(""), SetValueDropdown(std::move(source)) {}
    // SetValueDropdown may refer to this object.
    VyrValueDropdownAttribute(const VyrValueDropdownAttribute&) = delete;
    VyrValueDropdownAttribute& operator=(const VyrValueDropdownAttribute&) = delete;

    DropdownSource SetValueDropdown;

    virtual ValueDropdownList OverrideSetValueDropdown() { return {}; }
};

// A field whose change calls a method (by name) or a callback.
class VyrOnValueChangedAttribute : public MemberAttribute {
  public:
    explicit VyrOnValueChangedAttribute(std::string methodName, bool includeChildren = false)
        : Action(std::move(methodName)), IncludeChildren(includeChildren) {}
    explicit VyrOnValueChangedAttribute(std::function<void()> action, bool includeChildren = false)
        : SetAction(std::move(action)), IncludeChildren(includeChildren) {}

    const std::string& MethodName() const { return Action; }

    std::string Action;
    std::function<void()> SetAction;
    bool IncludeChildren = false;
    bool InvokeOnUndoRedo = true;
    bool InvokeOnInitialize = false;
};

// A list field whose change calls a method.
class OnListValueChangedAttribute : public MemberAttribute {
  public:
    explicit OnListValueChangedAttribute(std::string methodName, bool includeChildren = false)
        : MethodName(std::move(methodName)), IncludeChildren(includeChildren) {}
    std::string MethodName;
    bool IncludeChildren = false;
};

// A text field holding an enumeration member's name.
class EnumStringAttribute : public FieldAttribute {
  public:
    // An empty exclude array gives no list: nothing is excluded.
    explicit EnumStringAttribute(std::type_index type, bool includeEmptyItem = true,
                                 std::vector<std::string> exclude = {})
        : enumType(type), includeEmpty(includeEmptyItem), excludeList(ListOrNone(std::move(exclude))) {}

    bool IsExclude(const std::string& value) const {
        if (!excludeList) return false;
        for (const auto& item : *excludeList) {
            if (item == value) return true;
        }
        return false;
    }

    std::type_index enumType;
    bool includeEmpty = true;
    std::optional<std::vector<std::string>> excludeList;

  private:
    static std::optional<std::vector<std::string>> ListOrNone(std::vector<std::string> items) {
        if (items.empty()) return std::nullopt;
        return items;
    }
};

// A text field chosen from a list of texts or from a named member.
class PopupStringAttribute : public FieldAttribute {
  public:
    PopupStringAttribute() = default;
    PopupStringAttribute(std::string field, std::vector<std::string> data) : dataField(std::move(field)) {
        for (auto& item : data) stringDatas.push_back(std::move(item));
    }

    const std::vector<std::string>& StringDatas() const { return stringDatas; }

    std::string dataField;
    std::vector<std::string> stringDatas;
};

// A text field holding a file path under a folder.
class FileSelectionAttribute : public FieldAttribute {
  public:
    explicit FileSelectionAttribute(std::string folder, bool recursiveSearch = true,
                                    std::vector<std::string> extensions = {})
        : folderPath(std::move(folder)), recursive(recursiveSearch), filterExtension(std::move(extensions)) {}
    std::string folderPath;
    bool recursive = true;
    // Empty: every file.
    std::vector<std::string> filterExtension;
};

// A field chosen from a table class's selection list.
class ConfigAttribute : public FieldAttribute {
  public:
    explicit ConfigAttribute(std::type_index type, std::string field = "SelectionIdList")
        : classType(type), dataField(std::move(field)) {}
    std::type_index classType;
    std::string dataField;
};

// A record field that opens its table, given by type or by property name.
class OpenVOConfig : public FieldAttribute {
  public:
    explicit OpenVOConfig(std::type_index type) : cfgType(type) {}
    explicit OpenVOConfig(std::string property) : configProperty(std::move(property)) {}
    std::type_index cfgType = typeid(void);
    std::string configProperty;
};

// A field whose label comes from a text.
class LabelTextPropertyNameAttribute : public LabelAttributeBase {
  public:
    explicit LabelTextPropertyNameAttribute(std::string text) : LabelAttributeBase(std::move(text)) {}
    LabelTextPropertyNameAttribute(std::string text, bool nicifyText)
        : LabelAttributeBase(std::move(text), nicifyText) {}
};

// A text field holding a localization key, listed with a filter and cut to
// maxChar characters.
class LocalizeIdAttribute : public FieldAttribute {
  public:
    explicit LocalizeIdAttribute(std::string filterText = "", int maxChars = 30)
        : filter(std::move(filterText)), maxChar(maxChars) {}
    std::string filter;
    int maxChar = 30;
};

// A member's data name.
class DataNameAttribute : public MemberAttribute {
  public:
    explicit DataNameAttribute(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

class ReadOnlyAttribute : public FieldAttribute {};
class SceneNameAttribute : public FieldAttribute {};
class SortingLayerAttribute : public FieldAttribute {};

}  // namespace VyrGame
