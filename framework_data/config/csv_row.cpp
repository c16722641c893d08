#include "framework_data/config/csv_row.h"

namespace VyrGame {

CSVRow::CSVRow(std::shared_ptr<const Columns> columns, std::vector<std::string> values)
    : _columns(columns ? std::move(columns) : std::make_shared<const Columns>()), _values(std::move(values)) {
    _values.resize(_columns->size());
}

CSVRow::CSVRow(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    Columns names;
    std::vector<std::string> values;
    for (const auto& [name, value] : pairs) {
        bool found = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                values[i] = value;
                found = true;
                break;
            }
        }
        if (!found) {
            names.push_back(name);
            values.push_back(value);
        }
    }
    _columns = std::make_shared<const Columns>(std::move(names));
    _values = std::move(values);
}

int CSVRow::IndexOf(std::string_view column) const {
    // Tables have few columns; a linear search beats hashing here.
    const Columns& names = *_columns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == column) return static_cast<int>(i);
    }
    return -1;
}

const std::string* CSVRow::Find(std::string_view column) const {
    const int i = IndexOf(column);
    return i < 0 ? nullptr : &_values[static_cast<std::size_t>(i)];
}

bool CSVRow::Set(std::string_view column, std::string value) {
    const int i = IndexOf(column);
    if (i < 0) return false;
    _values[static_cast<std::size_t>(i)] = std::move(value);
    return true;
}

}  // namespace VyrGame
