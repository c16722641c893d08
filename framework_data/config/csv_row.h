#pragma once
// One data row of a parsed table: a map from column name to cell text with
// one entry per column, in header order. All rows of one table share their
// column names. The set of columns is fixed when the row is made: Set
// changes existing cells only.
//
// A row of a parsed table holds no text of its own: it points into its
// table's store (CSVRow::Table), which keeps the table's text whole and
// reads a cell out of it when asked. A row whose text has a double quote is
// read once when the table is built and its cells kept in the store's side
// buffer. A copy of a row, and a row made from values, own their cells.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VyrGame {

class CSV;

class CSVRow {
  public:
    using Columns = std::vector<std::string>;
    struct Table;

    // A row without columns.
    CSVRow() = default;
    // `values` holds one cell per column (missing ones read as empty text).
    CSVRow(std::shared_ptr<const Columns> columns, std::vector<std::string> values);
    // A row from name-value pairs; a repeated name keeps its first place and
    // takes the later value.
    CSVRow(std::initializer_list<std::pair<std::string, std::string>> pairs);
    // A copy owns its cells, whatever the original points into.
    CSVRow(const CSVRow& other);
    CSVRow(CSVRow&& other) noexcept : _ptr(other._ptr), _at(other._at) { other._ptr = nullptr, other._at = 0; }
    CSVRow& operator=(const CSVRow& other);
    CSVRow& operator=(CSVRow&& other) noexcept;
    ~CSVRow();

    // The cell of a column, or none when the row has no such column. The
    // text lives as long as the row (a table row: as long as its table).
    std::optional<std::string_view> Find(std::string_view column) const;
    bool Contains(std::string_view column) const { return IndexOf(column) >= 0; }
    // Changes the cell of an existing column; false (nothing changed) for an
    // unknown one.
    bool Set(std::string_view column, std::string value);

    // Column names in header order, and the cells in the same order.
    const Columns& Keys() const;
    std::vector<std::string_view> Values() const;
    std::size_t Size() const { return Keys().size(); }

    const std::shared_ptr<const Columns>& SharedColumns() const;

  private:
    friend class CSV;
    struct Owned;

    // How _at is read: the top two bits tell the kind of row.
    static constexpr int kKindShift = 62;
    static constexpr std::uint64_t kPlain = 1;   // _at: where the row starts in the table text
    static constexpr std::uint64_t kStored = 2;  // _at: the row's first entry in Table::storedEnds
    static constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kKindShift) - 1;

    CSVRow(const Table* table, std::uint64_t kind, std::uint64_t place)
        : _ptr(table), _at((kind << kKindShift) | place) {}

    std::uint64_t Kind() const { return _at >> kKindShift; }
    std::uint64_t Place() const { return _at & kPlaceMask; }
    const Table& TableOf() const { return *static_cast<const Table*>(_ptr); }
    Owned* OwnedPart() const { return Kind() == 0 ? static_cast<Owned*>(const_cast<void*>(_ptr)) : nullptr; }
    int IndexOf(std::string_view column) const;
    // The cell of column k (k < Size()).
    std::string_view Cell(std::size_t k) const;
    // The first cell of a table row as read (its id), whatever the columns.
    std::string_view FirstCell() const;

    // The store of a table row, or the Owned part of another (may be null:
    // no columns).
    const void* _ptr = nullptr;
    std::uint64_t _at = 0;
};

// The store every row of one parsed table points into.
struct CSVRow::Table {
    // The table's text, whole.
    std::string text;
    std::shared_ptr<const Columns> columns;
    // For each column, the cell (header index) it reads.
    std::vector<std::size_t> source;
    // The cells of the rows read up front, one after another: each such row
    // has its first cell, then one cell per column. storedEnds has, per
    // such row, where its cells start in `stored` (low and high 32 bits),
    // then where each cell ends, counted from there (a cell starts where
    // the one before it ends).
    std::string stored;
    std::vector<std::uint32_t> storedEnds;
    // The data rows in file order.
    std::vector<CSVRow> rows;
};

}  // namespace VyrGame
