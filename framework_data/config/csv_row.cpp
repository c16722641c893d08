/*
 * Lets one row type read cells from three places: its own Owned part, the table text, or the
 * table's side buffer. IndexOf turns a name into a position and Cell turns the position into text;
 * Find, Values and Set build on these two. Copying reads through Cell, so a copy gets kind 0 and
 * an Owned part that its destructor frees. A table row never frees the store it points into, so
 * that store must outlive it.
 */
#include "framework_data/config/csv_row.h"

#include "framework_data/config/csv_parser.h"

namespace VyrGame {

struct CSVRow::Owned {
    std::shared_ptr<const Columns> columns;
    std::vector<std::string> values;
};

namespace {

const std::shared_ptr<const CSVRow::Columns>& NoColumns() {
    static const std::shared_ptr<const CSVRow::Columns> none = std::make_shared<const CSVRow::Columns>();
    return none;
}

// Cell i (0: the first cell as read, then the columns) of the stored row
// whose entries start at `at`.
std::string_view StoredCell(const CSVRow::Table& table, std::size_t at, std::size_t i) {
    // Entries 10, 0, 1, 4 describe a row starting at byte 10 with cells of one and three bytes.
    // For i = 1, begin is entry[2] = 1 and the end is entry[3] = 4, so the view covers bytes 11 to
    // 13.
    const std::uint32_t* entry = table.storedEnds.data() + at;
    const std::size_t start = std::size_t{entry[0]} | (std::size_t{entry[1]} << 32);
    const std::size_t begin = i == 0 ? 0 : entry[1 + i];
    return std::string_view(table.stored).substr(start + begin, entry[2 + i] - begin);
}

}  // namespace

CSVRow::CSVRow(std::shared_ptr<const Columns> columns, std::vector<std::string> values) {
    auto* owned = new Owned{columns ? std::move(columns) : NoColumns(), std::move(values)};
    // Missing values become empty and surplus ones are dropped, so Cell can index values without a
    // check.
    owned->values.resize(owned->columns->size());
    _ptr = owned;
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
    _ptr = new Owned{std::make_shared<const Columns>(std::move(names)), std::move(values)};
}

CSVRow::CSVRow(const CSVRow& other) {
    if (other._ptr == nullptr) return;
    std::vector<std::string> values;
    values.reserve(other.Size());
    for (std::size_t k = 0; k < other.Size(); ++k) values.emplace_back(other.Cell(k));
    _ptr = new Owned{other.SharedColumns(), std::move(values)};
}

CSVRow& CSVRow::operator=(const CSVRow& other) {
    if (this != &other) *this = CSVRow(other);
    return *this;
}

CSVRow& CSVRow::operator=(CSVRow&& other) noexcept {
    if (this != &other) {
        // OwnedPart is null for a table row, so the shared store is left alone. Clearing other
        // afterwards keeps its destructor from freeing the same part twice.
        delete OwnedPart();
        _ptr = other._ptr;
        _at = other._at;
        other._ptr = nullptr;
        other._at = 0;
    }
    return *this;
}

CSVRow::~CSVRow() { delete OwnedPart(); }

const CSVRow::Columns& CSVRow::Keys() const { return *SharedColumns(); }

const std::shared_ptr<const CSVRow::Columns>& CSVRow::SharedColumns() const {
    if (_ptr == nullptr) return NoColumns();
    if (const Owned* owned = OwnedPart()) return owned->columns;
    return TableOf().columns;
}

int CSVRow::IndexOf(std::string_view column) const {
    // Tables have few columns; a linear search beats hashing here.
    const Columns& names = Keys();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == column) return static_cast<int>(i);
    }
    return -1;
}

std::string_view CSVRow::Cell(std::size_t k) const {
    if (const Owned* owned = OwnedPart()) return owned->values[k];
    const Table& table = TableOf();
    // Stored cells are already in column order behind the first cell, so k moves up by one and
    // source is not used.
    if (Kind() == kStored) return StoredCell(table, Place(), k + 1);
    // A plain row has no double quote: its cells are the pieces between its
    // commas, up to the line break; cells past its last are empty.
    const std::size_t wanted = table.source[k];
    const char* p = table.text.data() + Place();
    const char* const end = table.text.data() + table.text.size();
    for (std::size_t j = 0;; ++j) {
        const char* cellEnd = CsvParser::FindCommaOrLineBreak(p, end);
        if (j == wanted) return std::string_view(p, static_cast<std::size_t>(cellEnd - p));
        // The end test comes first because end itself must not be read.
        if (cellEnd == end || *cellEnd != CsvParser::CommaCharacter) return {};
        p = cellEnd + 1;
    }
}

// Bypasses source, because a commented first header has no column through which its cell could be
// reached. Call it on table rows only: TableOf is dereferenced unchecked.
std::string_view CSVRow::FirstCell() const {
    const Table& table = TableOf();
    if (Kind() == kStored) return StoredCell(table, Place(), 0);
    const char* p = table.text.data() + Place();
    const char* cellEnd = CsvParser::FindCommaOrLineBreak(p, table.text.data() + table.text.size());
    return std::string_view(p, static_cast<std::size_t>(cellEnd - p));
}

std::optional<std::string_view> CSVRow::Find(std::string_view column) const {
    const int i = IndexOf(column);
    if (i < 0) return std::nullopt;
    return Cell(static_cast<std::size_t>(i));
}

std::vector<std::string_view> CSVRow::Values() const {
    std::vector<std::string_view> values;
    values.reserve(Size());
    for (std::size_t k = 0; k < Size(); ++k) values.push_back(Cell(k));
    return values;
}

bool CSVRow::Set(std::string_view column, std::string value) {
    const int i = IndexOf(column);
    if (i < 0) return false;
    // The index stays valid across this step because the copy shares the same column list.
    if (OwnedPart() == nullptr) *this = CSVRow(*this);  // a table row takes its own cells first
    OwnedPart()->values[static_cast<std::size_t>(i)] = std::move(value);
    return true;
}

}  // namespace VyrGame
