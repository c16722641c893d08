#pragma once
// One data row of a parsed table: a map from column name to cell text with
// one entry per column, in header order. All rows of one table share their
// column names; each row holds only its cell texts. The set of columns is
// fixed when the row is made: Set changes existing cells only.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VyrGame {

class CSVRow {
  public:
    using Columns = std::vector<std::string>;

    CSVRow() : _columns(std::make_shared<const Columns>()) {}
    // `values` holds one cell per column (missing ones read as empty text).
    CSVRow(std::shared_ptr<const Columns> columns, std::vector<std::string> values);
    // A row from name-value pairs; a repeated name keeps its first place and
    // takes the later value.
    CSVRow(std::initializer_list<std::pair<std::string, std::string>> pairs);

    // The cell of a column, or null when the row has no such column.
    const std::string* Find(std::string_view column) const;
    bool Contains(std::string_view column) const { return Find(column) != nullptr; }
    // Changes the cell of an existing column; false (nothing changed) for an
    // unknown one.
    bool Set(std::string_view column, std::string value);

    // Column names in header order, and the cells in the same order.
    const Columns& Keys() const { return *_columns; }
    const std::vector<std::string>& Values() const { return _values; }
    std::size_t Size() const { return _columns->size(); }

    const std::shared_ptr<const Columns>& SharedColumns() const { return _columns; }

  private:
    int IndexOf(std::string_view column) const;

    std::shared_ptr<const Columns> _columns;
    std::vector<std::string> _values;
};

}  // namespace VyrGame
