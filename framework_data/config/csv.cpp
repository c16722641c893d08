/*
 * Turns CSV text into rows and finds them by id, by position or by cell values. A constructor
 * stores the text in the table and calls Build, which reads the header first, because it decides
 * the columns, then the body, and makes the id index last, once the rows are all there. A plain
 * row is just an offset into the stored text; a row with quotes has its cells copied to a side
 * buffer. The rows point back at the table, so it stays at one address and changes hands only by
 * its shared pointer.
 */
#include "framework_data/config/csv.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/programming_error.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/text/utf.h"
#include "framework_data/config/csv_parser.h"

namespace VyrGame {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The cells without the empty ones, the rest closed up.
std::vector<std::string> WithoutEmpty(std::vector<std::string>& cells) {
    std::vector<std::string> kept;
    kept.reserve(cells.size());
    for (auto& cell : cells) {
        if (!cell.empty()) kept.push_back(std::move(cell));
    }
    return kept;
}

}  // namespace

CSV::CSV(const engine::TextAsset& asset) : assetName(asset.name()), _table(std::make_shared<CSVRow::Table>()) {
    _table->text = asset.text();
    Build();
}

CSV::CSV(std::string assetName_, std::string content_)
    : assetName(std::move(assetName_)), _table(std::make_shared<CSVRow::Table>()) {
    _table->text = std::move(content_);
    Build();
}

namespace {

// The store of a table moved from: no text, no rows.
const std::shared_ptr<CSVRow::Table>& NoTable() {
    // Shared by every moved-from CSV, so that _table can still be followed there; nothing may
    // write to it.
    static const std::shared_ptr<CSVRow::Table> none = std::make_shared<CSVRow::Table>();
    return none;
}

}  // namespace

CSV::CSV(CSV&& other) noexcept : _table(NoTable()) { Swap(other); }

CSV& CSV::operator=(CSV&& other) noexcept {
    if (this != &other) {
        // The temporary takes the contents first, so that `other` ends up empty and the old table
        // goes with the temporary instead of landing in `other`.
        CSV moved(std::move(other));
        Swap(moved);
    }
    return *this;
}

// The rows' pointers stay good, since the table itself is not moved. The index and the id counts
// must go along with _table, or ids would lead to rows of another table.
void CSV::Swap(CSV& other) noexcept {
    using std::swap;
    swap(assetName, other.assetName);
    swap(_table, other._table);
    swap(_headers, other._headers);
    swap(_comments, other._comments);
    swap(_headerTypes, other._headerTypes);
    swap(_headerTypeDatas, other._headerTypeDatas);
    swap(_idCount, other._idCount);
    swap(_idRows, other._idRows);
    swap(_idIndex, other._idIndex);
}

CSV CSV::FromBytes(std::string assetName, std::string_view bytes) {
    return CSV(std::move(assetName), engine::utf::Sanitize(bytes));
}

CSV::Rows CSV::ParseCSV(std::string_view text, char /*separator*/) { return CsvParser::Parse(text); }

std::string CSV::ToCSVString(std::string_view valueString) {
    if (valueString.find_first_of(std::string_view(quotedChars, sizeof quotedChars)) == std::string_view::npos) {
        return std::string(valueString);
    }
    std::string quoted;
    quoted.reserve(valueString.size() + 2);
    quoted.push_back('"');
    for (char c : valueString) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

// Runs once on a fresh table. An early return leaves it without rows and ids, but _headers keeps a
// header row that was too short.
void CSV::Build() {
    CSVRow::Table& table = *_table;
    if (table.text.size() < 3) {
        engine::Log::Error("【CSV信息】表结构错误:" + assetName);
        return;
    }
    const char* p = table.text.data();
    const char* const end = p + table.text.size();
    if (std::string_view(p, 3) == kByteOrderMark) {
        p += 3;
        engine::Log::Info("【CSV信息】文件" + assetName + "含有BOM文件头，已自动去除！");
    }

    // Rows holding a double quote, and the few rows whose cells are wanted
    // as texts (the header, comment and type rows), go through the
    // tokenizer; every other row is only marked where it starts.
    std::vector<std::string> cells;
    ParserContext context([&cells](std::vector<std::string>& finished) { cells.swap(finished); });
    const auto readRow = [&](const char* at) {
        // Cleared first so that a read which delivers nothing isn't taken for the row before.
        cells.clear();
        return CsvParser::ReadRow(at, end, context);
    };
    // A "\r\n" counts as one break of 2 bytes, a lone '\r' or '\n' as 1. At the end of the text
    // the position stays there, which ends the loop.
    const auto nextLine = [end](const char* lineBreak) {
        if (lineBreak == end) return end;
        return lineBreak + ((*lineBreak == '\r' && lineBreak + 1 < end && lineBreak[1] == '\n') ? 2 : 1);
    };

    if (p == end) {
        engine::Log::Error("【CSV错误】" + assetName + "不是正确的csv文件！CSV文件必须包含至少两列！");
        return;
    }
    p = readRow(p);
    _headers = WithoutEmpty(cells);
    if (_headers.size() < 2) {
        engine::Log::Error("【CSV错误】" + assetName + "不是正确的csv文件！CSV文件必须包含至少两列！");
        return;
    }
    {
        // Each header that is not commented, once, at its first place; the
        // cell comes from its last column.
        auto columns = std::make_shared<CSVRow::Columns>();
        // Headers id, #note, name, id give the columns id and name with source {3, 2}: the second
        // id only replaces the 0 stored for the first.
        for (std::size_t j = 0; j < _headers.size(); ++j) {
            const std::string& header = _headers[j];
            if (header.front() == '#') continue;
            bool seen = false;
            for (std::size_t k = 0; k < columns->size(); ++k) {
                if ((*columns)[k] == header) {
                    table.source[k] = j;
                    seen = true;
                    break;
                }
            }
            if (!seen) {
                columns->push_back(header);
                table.source.push_back(j);
            }
        }
        table.columns = std::move(columns);
    }

    // A guess at the row count (the line breaks), to size the rows once.
    table.rows.reserve(CsvParser::CountLineBreaks(std::string_view(p, static_cast<std::size_t>(end - p))) + 1);
    // Applied after the body, as the type row may stand anywhere in it; the first one counts, and
    // later ones are dropped.
    std::optional<std::vector<std::string>> typeCells;
    const auto rowFromCells = [&]() {
        // Rows without cells or without a first cell are skipped.
        if (cells.empty() || cells[0].empty()) return;
        if (cells[0].front() == '#') {
            cells[0].erase(0, 1);
            if (!_comments) _comments = WithoutEmpty(cells);
            return;
        }
        if (cells[0].front() == '!') {
            cells[0].erase(0, 1);
            if (!typeCells) typeCells = WithoutEmpty(cells);
            return;
        }
        // Where it starts, its first cell, then the cell of each column.
        std::size_t length = cells[0].size();
        // Measured before anything is appended, so that a row left out leaves no trace in the
        // buffers. A column past the end of the row counts as 0.
        for (const std::size_t j : table.source) length += j < cells.size() ? cells[j].size() : 0;
        if (length > UINT32_MAX) {
            engine::Log::Error(assetName + ": a row longer than 4 GiB is left out");
            return;
        }
        const std::size_t first = table.storedEnds.size();
        const std::size_t start = table.stored.size();
        // With 100 bytes stored, the cells 7, ab, c and the source {0, 1, 2}, the entry is 100, 0,
        // 1, 2, 4, 5: the start in two halves, then ends counted from it. The start needs 64 bits
        // because all rows together may pass 4 GiB; an end does not, by the check above.
        table.storedEnds.push_back(static_cast<std::uint32_t>(start));
        table.storedEnds.push_back(static_cast<std::uint32_t>(std::uint64_t{start} >> 32));
        table.stored += cells[0];
        table.storedEnds.push_back(static_cast<std::uint32_t>(table.stored.size() - start));
        for (const std::size_t j : table.source) {
            if (j < cells.size()) table.stored += cells[j];
            table.storedEnds.push_back(static_cast<std::uint32_t>(table.stored.size() - start));
        }
        table.rows.push_back(CSVRow(&table, CSVRow::kStored, first));
    };
    while (p < end) {
        const char* lineBreak = CsvParser::FindQuoteOrLineBreak(p, end);
        if (lineBreak < end && *lineBreak == CsvParser::QuoteCharacter) {
            // Read again from the start of the row, not from the quote, because the cells before
            // it belong to the row too.
            p = readRow(p);
            rowFromCells();
            continue;
        }
        // A line without a double quote: its cells are what lies between
        // its commas. An empty line and an empty first cell are skipped.
        if (p == lineBreak || *p == CsvParser::CommaCharacter) {
            p = nextLine(lineBreak);
            continue;
        }
        if (*p == '#' || *p == '!') {
            p = readRow(p);
            rowFromCells();
            continue;
        }
        // The offset counts from the start of the text, mark included: after a byte order mark and
        // the header "a,b\n" the first row is at 3 + 4 = 7.
        table.rows.push_back(CSVRow(&table, CSVRow::kPlain, static_cast<std::uint64_t>(p - table.text.data())));
        p = nextLine(lineBreak);
    }

    // The side buffers are done growing: their spare room goes back before
    // the id map is made.
    table.stored.shrink_to_fit();
    table.storedEnds.shrink_to_fit();

    // The id map, in row order once every row is read, so that the index
    // slot of each id can be fetched a few rows ahead.
    const std::vector<CSVRow>& rows = table.rows;
    // The hashes of the ids ahead wait in a small ring.
    constexpr std::size_t kAhead = 16;
    std::uint32_t hashes[kAhead];
    _idIndex.Reserve(rows.size());
    for (std::size_t i = 0; i < kAhead && i < rows.size(); ++i) hashes[i] = IdIndex::Hash(rows[i].FirstCell());
    const auto idAt = [this](std::size_t i) { return IdAt(i); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint32_t hash = hashes[i % kAhead];
        if (i + kAhead < rows.size()) {
            const std::uint32_t ahead = IdIndex::Hash(rows[i + kAhead].FirstCell());
            // The hash of row i was taken out above, so its place is free for row i + 16: row 4
            // leaves slot 4 to row 20.
            hashes[i % kAhead] = ahead;
            __builtin_prefetch(_idIndex.SlotAddress(ahead));
        }
        const std::string_view id = rows[i].FirstCell();
        const auto [at, added] = _idIndex.Insert(id, hash, _idCount, idAt);
        if (added) {
            // While no id repeats, id number and row number are the same and _idRows stays empty.
            if (!_idRows.empty()) _idRows.push_back(static_cast<std::uint32_t>(i));
            ++_idCount;
            continue;
        }
        engine::Log::Error(assetName + "表里有数据重复，重复值为" + std::string(id) + "，请检查.");
        if (_idRows.empty()) {
            // The first repeat: ids and rows part here.
            _idRows.reserve(rows.size());
            for (std::size_t k = 0; k < _idCount; ++k) _idRows.push_back(static_cast<std::uint32_t>(k));
        }
        // The last row of a repeated id wins but keeps the number of the first. Ids A, B, A, C:
        // row 2 makes _idRows {0, 1} and then {2, 1}, and C makes it {2, 1, 3}.
        _idRows[at] = static_cast<std::uint32_t>(i);
    }

    if (typeCells) {
        std::vector<std::string> types;
        types.reserve(_headers.size());
        for (std::size_t i = 0; i < _headers.size(); ++i) {
            // A type row that is too short is filled up: int, string for three headers gives int,
            // string, string.
            types.push_back(i < typeCells->size() ? (*typeCells)[i] : "string");
        }
        for (std::size_t i = 0; i < _headers.size(); ++i) {
            if (_headerTypeDatas.Contains(_headers[i])) {
                engine::Log::Error("文件" + assetName + "有key重复:" + _headers[i]);
            } else {
                _headerTypeDatas.Set(_headers[i], types[i]);
            }
        }
        _headerTypes = std::move(types);
    }
}

CSV::Row CSV::GetLineText(std::string_view id) const {
    const std::size_t at = _idIndex.Find(id, [this](std::size_t i) { return IdAt(i); });
    return at == IdIndex::npos ? nullptr : LineAt(IdRow(at));
}

// Ids are compared as text, so 7 does not find a row written as 007.
CSV::Row CSV::GetLineText(int id) const { return GetLineText(engine::json::IntToText(id)); }

std::string CSV::GetValueByLineAndRow(std::string_view lineKey, std::string_view rowKey) const {
    Row row = GetLineText(lineKey);
    // An unknown id, an unknown column and an empty cell give the same empty text.
    if (!row) return {};
    const std::optional<std::string_view> cell = row->Find(rowKey);
    return cell ? std::string(*cell) : std::string();
}

std::string CSV::GetValueByLineAndRow(int lineKey, std::string_view rowKey) const {
    return GetValueByLineAndRow(engine::json::IntToText(lineKey), rowKey);
}

CSV::Row CSV::GetDataByLine(int index) const {
    if (index < 0 || index >= Count()) {
        throw engine::ProgrammingError("CSV.GetDataByLine: index " + engine::json::IntToText(index) +
                                       " is outside the " + engine::json::IntToText(Count()) + " rows of " +
                                       assetName);
    }
    // Rows are counted here, not ids, so the earlier row of a repeated id can still be reached.
    return LineAt(static_cast<std::size_t>(index));
}

CSV::Row CSV::GetDataByNameAndValue(const std::vector<std::string>& names,
                                    const std::vector<std::string>& values) const {
    if (names.empty() || names.size() != values.size()) return nullptr;
    for (const CSVRow& row : _table->rows) {
        bool match = true;
        for (std::size_t i = 0; i < names.size() && match; ++i) {
            const std::optional<std::string_view> cell = row.Find(names[i]);
            match = cell && *cell == values[i];
        }
        // The result shares ownership of the table, so the row stays valid after the CSV is gone.
        if (match) return Row(_table, &row);
    }
    return nullptr;
}

CSV::Row CSV::GetDataByNameAndValue(const std::string& name, const std::string& value) const {
    return GetDataByNameAndValue(std::vector<std::string>{name}, std::vector<std::string>{value});
}

}  // namespace VyrGame
