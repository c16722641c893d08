/*
 * Splits the text of one table cell into a list of values and builds such text again for export.
 * Init fills the list and then lets the subclass read its fields through the getters. For export,
 * GetTableStringData calls OnWrite, whose WriteData calls collect strings in a temporary buffer
 * that is then joined.
 */
#include "framework_data/config/base_key_data.h"

#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

BaseKeyData::~BaseKeyData() = default;

void BaseKeyData::Init(std::string text, ParserType parserType) {
    _text = std::move(text);
    _parserType = parserType;
    _values = ConfigUtil::ParserValueList(_text, parserType);
    // Must come after the split, because OnRead reads from _values through the getters.
    OnRead();
}

std::string BaseKeyData::GetString(int index) const {
    return HasData(index) ? _values[static_cast<std::size_t>(index)] : std::string();
}

bool BaseKeyData::HasData(int index) const { return index >= 0 && static_cast<std::size_t>(index) < _values.size(); }

// An index out of range is no error: GetString gives empty text, and the converter decides what
// that becomes.
int BaseKeyData::GetInt(int index) const { return ConfigUtil::ToInt(GetString(index)); }
float BaseKeyData::GetFloat(int index) const { return ConfigUtil::ToFloat(GetString(index)); }
bool BaseKeyData::GetBool(int index) const { return ConfigUtil::ToBool(GetString(index)); }

std::string BaseKeyData::GetTableStringData(ParserType parserType, bool nesting) const {
    // Emptied first, so strings written outside an export do not end up in this result.
    if (_tempStrings) _tempStrings->clear();
    else _tempStrings.emplace();
    OnWrite();
    std::string result;
    if (!_tempStrings->empty()) result = ConfigUtil::ValueListToText(*_tempStrings, parserType, nesting);
    else result = _text;
    _tempStrings->clear();
    return result;
}

std::string BaseKeyData::ToTextValue(std::vector<std::string> values) const {
    return ConfigUtil::ValueListToText(values, _parserType, true);
}

std::shared_ptr<void> BaseKeyData::FromJson(std::string_view json, const engine::TypeInfo& type) {
    auto result = engine::FromJson(json, type);
    if (!result.ok) {
        engine::Log::Error("[Error]" + result.error);
        return nullptr;
    }
    return result.value.value_or(nullptr);
}

void BaseKeyData::WriteData(std::string_view value) const {
    // Before the first export there is no buffer and the value is dropped.
    if (_tempStrings) _tempStrings->emplace_back(value);
}

void BaseKeyData::WriteData(float value) const {
    if (_tempStrings) _tempStrings->push_back(engine::json::FloatToText(value));
}

void BaseKeyData::WriteData(int value) const {
    if (_tempStrings) _tempStrings->push_back(engine::json::IntToText(value));
}

void BaseKeyData::WriteData(const BaseKeyData& value) const {
    // A nested value is exported to a single string first, so it takes up one entry in the outer
    // list.
    if (_tempStrings) _tempStrings->push_back(value.GetTableStringData(ParserType::normal, true));
}

}  // namespace VyrGame

// Registered so a table's editor export recognises composite fields of
// registered subclasses.
ENGINE_REFLECT(VyrGame::BaseKeyData, "VyrGame.BaseKeyData") {}
