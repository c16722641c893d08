/*
 * Gives editor items their names, ids and tree paths from the owning table and the wrapped record,
 * and tracks whether a record was changed. FileName is the base for ConfigName and GetTreePath, so
 * both log its error when there is no table. The change flag is raised by OnValueChanged and
 * dropped by EndChangeCheck or a new modify state.
 */
#include "framework_data/config/config_editor_item.h"

#include <cstdint>

#include "engine/core/any.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/config/i_config.h"

namespace VyrGame {

namespace {

void RemoveAll(std::string& text, std::string_view what) {
    // The search goes on at the cut, so text that closes up across it is not looked at again:
    // "ConConfigfig" without "Config" gives "Config", not empty text.
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos)) {
        text.erase(pos, what.size());
    }
}

// The text with every "<...>" removed, each from a "<" to the nearest ">"
// on the same line; a "<" without one stays.
std::string WithoutAngleTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = i + 1;
            while (close < text.size() && text[close] != '>' && text[close] != '\n') ++close;
            // The nearest ">" ends the tag even past another "<": "a<b<c>d" gives "ad".
            if (close < text.size() && text[close] == '>') {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace

std::string HashCodeText(const void* object) {
    // A stable number for the object's lifetime, in the range of a
    // non-negative 32-bit hash code.
    const auto bits = reinterpret_cast<std::uintptr_t>(object);
    // Dropping low bits and masking can give two objects the same number, so it serves as a
    // caption, not as an identity.
    return engine::json::IntToText(static_cast<std::int64_t>((bits >> 4) & 0x7fffffffU));
}

std::string ConfigEditorItem::FileName() const {
    if (CsvConfig == nullptr) {
        engine::Log::Error("CsvConfig 文件不存在: " + displayName);
        return {};
    }
    return CsvConfig->FileName();
}

std::string ConfigEditorItem::ConfigName() const {
    std::string name = FileName();
    RemoveAll(name, "Config/");
    return name;
}

std::string ConfigEditorItem::IdName() const { return CsvConfig == nullptr ? std::string() : CsvConfig->IdName(); }

std::string ConfigEditorItem::GetIdValue(IConfig* csvConfig) const {
    const std::string idName = csvConfig == nullptr ? std::string() : csvConfig->IdName();
    const engine::TypeInfo* type = data.Info();
    std::optional<std::string> value;
    if (type != nullptr) value = RecordText::Field(*type, data.Get(), idName);
    // Only a missing field is an error; a field with empty text is returned as it is. An item
    // without a record is logged as "null".
    if (!value) {
        const std::string typeName =
            type != nullptr ? type->simpleName : (data ? engine::ReadableTypeName(data.Type()) : std::string("null"));
        engine::Log::Error(typeName + " 未找到成员变量：" + idName);
        return {};
    }
    return *value;
}

std::string ConfigEditorItem::GetTreePath() const {
    std::string path = FileName();
    RemoveAll(path, "Config");
    return path + "/" + WithoutAngleTags(displayName);
}

void ConfigEditorItem::SetModifyState(ConfigEditorItemState state) {
    if (state == _modifyState) return;
    _modifyState = state;
    isValueChanged = false;
}

TableData ConfigEditorItem::GetTableData() const {
    if (CsvConfig == nullptr) return {};
    return CsvConfig->GetTableData(data);
}

std::shared_ptr<ConfigEditorItem> ConfigEditorItem::Clone() const {
    if (CsvConfig == nullptr) return nullptr;
    auto copy = CsvConfig->Clone(*this);
    // Set after the table's Clone because the path is built from the copy's own caption and table.
    if (copy) copy->treePath = copy->GetTreePath();
    return copy;
}

void ConfigEditorItem::OnValueChanged() {
    ObjectEditorItem::OnValueChanged();
    isValueChanged = true;
    // The flag is already set here, so the callback can read or clear it.
    if (OnValueChangedAction) OnValueChangedAction(*this);
}

bool ConfigEditorItem::EndChangeCheck() {
    const bool changed = isValueChanged;
    isValueChanged = false;
    return changed;
}

}  // namespace VyrGame
