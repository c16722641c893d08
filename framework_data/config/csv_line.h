#pragma once
// A view of one data row through typed getters; every table record is
// decoded through one. It does not own the row: the table loader re-points
// one shared CSVLine at each row in turn, so a decoder copies what it needs
// and never keeps the line.
//
// Number cells follow InvariantNumber (invariant_number.h): surrounding
// white space and a sign are allowed, and a float cell may group its digits
// with commas ("1,5" reads 15).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework_data/config/csv_row.h"
#include "framework_data/config/enum_text.h"

namespace VyrGame {

class CSVLine {
  public:
    CSVLine() = default;
    explicit CSVLine(const CSVRow* row) : data(row) {}

    // Views another row (null: a row without columns).
    void SetData(const CSVRow* row) { data = row; }
    const CSVRow* Data() const { return data; }

    // The cell, or empty text when the row has no such column.
    std::string GetString(std::string_view key) const;
    // The cell, or defaultValue when the column is absent (an empty cell
    // gives empty text).
    std::string Get(std::string_view key, std::string_view defaultValue) const;
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get(key, std::string_view(defaultValue));
    }
    // The cell as a whole number; defaultValue when absent or not one.
    int Get(std::string_view key, int defaultValue) const;
    // The cell as a single-precision number; defaultValue when absent or not one.
    float Get(std::string_view key, float defaultValue) const;
    int GetInt(std::string_view key) const { return Get(key, 0); }
    float GetFloat(std::string_view key) const { return Get(key, 0.0f); }
    // True when the cell is "1" or, in any letter case, "true".
    bool GetBool(std::string_view key) const;

    // GetInt taken as a member of E by its value, without a range check.
    template <class E>
    E GetIntEnum(std::string_view key) const {
        static_assert(std::is_enum_v<E>, "GetIntEnum needs an enumeration");
        return static_cast<E>(GetInt(key));
    }
    // The given text itself (not a cell) as a member of E: a registered
    // member name (exact letter case) or a number. None when it is neither;
    // the caller decides what an unknown name means.
    template <class E>
    static std::optional<E> GetStringEnum(std::string_view value) {
        return EnumFromText<E>(value);
    }

    // The row's column names in header order.
    std::vector<std::string> GetKeys() const;

  private:
    std::optional<std::string_view> Find(std::string_view key) const {
        return data == nullptr ? std::nullopt : data->Find(key);
    }

    const CSVRow* data = nullptr;
};

}  // namespace VyrGame
