#pragma once
// One parsed CSV table: a header row, an optional comment row, an optional
// type row and the data rows, each data row a CSVRow keyed by its first cell.
//
// Building the table from its text:
// - a text shorter than 3 bytes logs "【CSV信息】表结构错误:" + name and gives
//   a table without headers or rows;
// - a leading UTF-8 byte-order mark is dropped (Content keeps it) and noted
//   at information level;
// - row 0 is the header row, its empty cells removed; fewer than two headers
//   log the two-column error and give a table without rows;
// - later rows without cells or with an empty first cell are skipped; a
//   first cell starting with "#" makes a comment row (the first one is kept,
//   its marker and empty cells removed), with "!" the type row (the first
//   one is kept, likewise);
// - every other row becomes a row map with one cell per header that does not
//   start with "#" (a short row reads empty text, cells past the last header
//   are dropped, of two equal headers the later column wins). A repeated
//   first cell is logged; Datas then maps it to its last row, while
//   LineDatas keeps every row in file order.
// Nothing here throws on bad data: problems are logged and the table is kept
// as far as it was built.
//
// The table keeps its text whole and its rows point into it (CSVRow); a
// copy of a CSV shares them. LineDatas and Datas are views made on the
// fly: their entries are handles to the kept rows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/ordered_map.h"
#include "framework_data/config/csv_row.h"
#include "framework_data/config/id_index.h"

namespace engine {
class TextAsset;
}

namespace VyrGame {

class CSV {
  public:
    using Row = std::shared_ptr<const CSVRow>;
    using Rows = std::vector<std::vector<std::string>>;

  private:
    Row LineAt(std::size_t i) const { return Row(_table, &_table->rows[i]); }
    std::pair<std::string_view, Row> IdEntryAt(std::size_t i) const { return {IdAt(i), LineAt(IdRow(i))}; }

  public:
    // A view of a list held by a CSV, indexed and iterated by value; Get(i)
    // of the owner makes entry i.
    template <class Entry, Entry (CSV::*Get)(std::size_t) const>
    class ListView {
      public:
        class iterator {
          public:
            using value_type = Entry;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(const CSV* csv, std::size_t i) : _csv(csv), _i(i) {}
            Entry operator*() const { return (_csv->*Get)(_i); }
            iterator& operator++() {
                ++_i;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++_i;
                return before;
            }
            bool operator==(const iterator& other) const { return _i == other._i; }

          private:
            const CSV* _csv = nullptr;
            std::size_t _i = 0;
        };

        ListView(const CSV* csv, std::size_t size) : _csv(csv), _size(size) {}
        std::size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        Entry operator[](std::size_t i) const { return (_csv->*Get)(i); }
        iterator begin() const { return iterator(_csv, 0); }
        iterator end() const { return iterator(_csv, _size); }

      private:
        const CSV* _csv;
        std::size_t _size;
    };

    // The characters that make ToCSVString quote a value: comma, semicolon,
    // LF, CR and the double quote.
    static constexpr char quotedChars[5] = {',', ';', '\n', '\r', '"'};

    explicit CSV(const engine::TextAsset& asset);
    CSV(std::string assetName, std::string content);
    // A copy shares the text and rows; a table moved from is left empty.
    CSV(const CSV&) = default;
    CSV& operator=(const CSV&) = default;
    CSV(CSV&& other) noexcept;
    CSV& operator=(CSV&& other) noexcept;
    ~CSV() = default;
    // From bytes read as UTF-8: invalid sequences become U+FFFD.
    static CSV FromBytes(std::string assetName, std::string_view bytes);

    // The rows of a text; cells are always separated by commas, whatever
    // the separator argument says.
    static Rows ParseCSV(std::string_view text, char separator = ',');
    // The value as a cell for writing: unchanged unless it holds one of
    // quotedChars, else quoted with inner double quotes doubled.
    static std::string ToCSVString(std::string_view valueString);

    // The row whose first cell is id, or null.
    Row GetLineText(std::string_view id) const;
    Row GetLineText(int id) const;
    // The cell of column rowKey in the row whose first cell is lineKey;
    // empty text when either is missing.
    std::string GetValueByLineAndRow(std::string_view lineKey, std::string_view rowKey) const;
    std::string GetValueByLineAndRow(int lineKey, std::string_view rowKey) const;
    // The index-th data row in file order (repeats count). An index outside
    // 0 to Count() - 1 is a programming error (engine::ProgrammingError).
    Row GetDataByLine(int index) const;
    // The first row, in file order, whose cell under names[i] equals
    // values[i] for every i; null when none does, when the arrays differ in
    // length or when they are empty.
    Row GetDataByNameAndValue(const std::vector<std::string>& names, const std::vector<std::string>& values) const;
    Row GetDataByNameAndValue(const std::string& name, const std::string& value) const;

    // Every data row in file order.
    using LineList = ListView<Row, &CSV::LineAt>;
    LineList LineDatas() const { return LineList(this, _table->rows.size()); }
    // The id map: each first cell once, in order of first appearance, with
    // the last row that has it. Look ids up with GetLineText.
    using IdList = ListView<std::pair<std::string_view, Row>, &CSV::IdEntryAt>;
    IdList Datas() const { return IdList(this, _idCount); }
    int Count() const { return static_cast<int>(_table->rows.size()); }
    // The header row with its empty cells removed (a header that starts with
    // "#" names a commented column). Empty when the text was too short.
    const std::vector<std::string>& Headers() const { return _headers; }
    // The first comment row, if any.
    const std::optional<std::vector<std::string>>& Comments() const { return _comments; }
    // One type name per header from the first type row ("string" where the
    // row has no cell), if the text has a type row.
    const std::optional<std::vector<std::string>>& HeaderTypes() const { return _headerTypes; }
    // Header to type name; empty without a type row.
    const engine::OrderedMap<std::string, std::string>& HeaderTypeData() const { return _headerTypeDatas; }
    const std::string& Content() const { return _table->text; }
    const std::string& AssetName() const { return assetName; }

  private:
    void Build();
    void Swap(CSV& other) noexcept;
    // The row of the i-th id.
    std::size_t IdRow(std::size_t i) const { return _idRows.empty() ? i : _idRows[i]; }
    std::string_view IdAt(std::size_t i) const { return _table->rows[IdRow(i)].FirstCell(); }

    std::string assetName;
    // The text and the rows, shared by copies.
    std::shared_ptr<CSVRow::Table> _table;
    std::vector<std::string> _headers;
    std::optional<std::vector<std::string>> _comments;
    std::optional<std::vector<std::string>> _headerTypes;
    engine::OrderedMap<std::string, std::string> _headerTypeDatas;
    // The id map: for each id in order of first appearance, its last row;
    // left empty while every row has an id of its own (id i is row i).
    std::size_t _idCount = 0;
    std::vector<std::uint32_t> _idRows;
    IdIndex _idIndex;
};

}  // namespace VyrGame
