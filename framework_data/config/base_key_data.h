#pragma once
// Base of composite cell values: a value read from text as a value list
// (ConfigUtil::ParserValueList) and written back through the subclass's
// OnWrite. A subclass reads its fields from the values in OnRead and, in
// OnWrite, calls WriteData once per value:
//
//     class Reward : public VyrGame::BaseKeyData {
//       public:
//         std::string item;
//         int count = 0;
//       protected:
//         void OnRead() override { item = GetString(0); count = GetInt(1); }
//         void OnWrite() const override { WriteData(item); WriteData(count); }
//     };
//
// A subclass used as a field of a table record registers itself with
// ENGINE_REFLECT and t.Base<VyrGame::BaseKeyData>(), so the table's editor
// export finds it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_records.h"
#include "engine/log/log.h"
#include "framework_data/config/config_util.h"
#include "framework_data/config/parser_type.h"

namespace VyrGame {

class BaseKeyData {
  public:
    virtual ~BaseKeyData();

    // Keeps the text and codec, reads the value list and runs OnRead.
    void Init(std::string text, ParserType parserType);

    // The value at index; empty text outside the values.
    std::string GetString(int index) const;
    bool HasData(int index) const;
    // The value as a number; 0 when it is not one.
    int GetInt(int index) const;
    float GetFloat(int index) const;
    bool GetBool(int index) const;
    template <class E>
    E GetIntEnum(int index) const {
        return ConfigUtil::ToIntEnum<E>(GetString(index));
    }
    template <class E>
    E GetStringEnum(int index) const {
        return ConfigUtil::ToStringEnum<E>(GetString(index));
    }

    // The value's text form: the values written by OnWrite joined by the
    // codec, or the text it was read from when OnWrite writes nothing.
    std::string GetTableStringData(ParserType parserType = ParserType::normal, bool nesting = true) const;
    // The values joined by this value's codec.
    std::string ToTextValue(std::vector<std::string> values) const;

    ParserType GetParserType() const { return _parserType; }
    const std::string& Text() const { return _text; }
    const std::string& Error() const { return _isError; }
    const std::vector<std::string>& Values() const { return _values; }

    // JSON of records, through the field tables; a read error is logged as
    // "[Error]" + message and gives none.
    template <class T>
    static std::string ToJson(const T& data) {
        return engine::ToJson(data);
    }
    template <class T>
    static std::optional<T> FromJson(std::string_view json) {
        auto result = engine::FromJson<T>(json);
        if (!result.ok) {
            engine::Log::Error("[Error]" + result.error);
            return std::nullopt;
        }
        return std::move(result.value);
    }
    static std::shared_ptr<void> FromJson(std::string_view json, const engine::TypeInfo& type);

  protected:
    BaseKeyData() = default;
    BaseKeyData(const BaseKeyData&) = default;
    BaseKeyData& operator=(const BaseKeyData&) = default;

    // Reads Values() into the subclass's fields.
    virtual void OnRead() = 0;
    // Calls WriteData once per value, in order.
    virtual void OnWrite() const = 0;
    virtual std::string IsError() const { return {}; }

    // During a text export, appends one value; outside one, nothing.
    void WriteData(std::string_view value) const;
    void WriteData(const char* value) const { WriteData(std::string_view(value == nullptr ? "" : value)); }
    void WriteData(const std::string& value) const { WriteData(std::string_view(value)); }
    void WriteData(float value) const;
    void WriteData(int value) const;
    void WriteData(const BaseKeyData& value) const;
    template <class E>
    void WriteData(const std::vector<E>& list) const {
        if (_tempStrings) _tempStrings->push_back(ConfigUtil::KeyDatasToText(list, ParserType::normal, false));
    }

    std::string _isError;

  private:
    std::string _text;
    std::vector<std::string> _values;
    ParserType _parserType = ParserType::normal;
    // The values written during an export; none before the first export.
    mutable std::optional<std::vector<std::string>> _tempStrings;
};

}  // namespace VyrGame
