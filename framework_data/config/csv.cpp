#include "framework_data/config/csv.h"

#include <algorithm>
#include <cstdint>
#include <deque>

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

CSV::CSV(const engine::TextAsset& asset) : assetName(asset.name()), content(asset.text()) { Build(); }

CSV::CSV(std::string assetName_, std::string content_) : assetName(std::move(assetName_)), content(std::move(content_)) {
    Build();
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

void CSV::Build() {
    if (content.size() < 3) {
        engine::Log::Error("【CSV信息】表结构错误:" + assetName);
        return;
    }
    std::string_view text = content;
    if (text.substr(0, 3) == kByteOrderMark) {
        text.remove_prefix(3);
        engine::Log::Info("【CSV信息】文件" + assetName + "含有BOM文件头，已自动去除！");
    }

    // A guess at the row count (the line breaks), to size the containers once.
    const std::size_t lineCount = CsvParser::CountLineBreaks(text);
    _csvLineDatas.reserve(lineCount);
    _csvDatas.reserve(lineCount);
    // The first cell of each data row, in order.
    std::vector<std::string> ids;
    ids.reserve(lineCount);
    const auto idAt = [this](std::size_t i) -> std::string_view { return _csvDatas[i].first; };

    // Rows are taken one by one as the tokenizer finishes them.
    auto rowStore = std::make_shared<std::deque<CSVRow>>();
    bool headerRead = false;
    std::shared_ptr<const CSVRow::Columns> sharedColumns;
    // For each row-map column, the header index its cell comes from.
    std::vector<std::size_t> sourceColumn;
    // Whether sourceColumn[k] == k throughout (no commented or repeated
    // header).
    bool identityColumns = false;
    std::optional<std::vector<std::string>> typeCells;
    CsvParser::Parse(text, [&](std::vector<std::string>& cells) {
        if (!headerRead) {
            headerRead = true;
            _headers = WithoutEmpty(cells);
            if (_headers.size() < 2) return;
            // Each header that is not commented, once, at its first place;
            // the cell comes from its last column.
            auto columns = std::make_shared<CSVRow::Columns>();
            for (std::size_t j = 0; j < _headers.size(); ++j) {
                const std::string& header = _headers[j];
                if (header.front() == '#') continue;
                bool seen = false;
                for (std::size_t k = 0; k < columns->size(); ++k) {
                    if ((*columns)[k] == header) {
                        sourceColumn[k] = j;
                        seen = true;
                        break;
                    }
                }
                if (!seen) {
                    columns->push_back(header);
                    sourceColumn.push_back(j);
                }
            }
            sharedColumns = std::move(columns);
            identityColumns = true;
            for (std::size_t k = 0; k < sourceColumn.size(); ++k) identityColumns = identityColumns && sourceColumn[k] == k;
            return;
        }
        if (!sharedColumns) return;  // the header row was rejected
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
        ids.push_back(cells[0]);
        std::vector<std::string> values;
        if (identityColumns) {
            // Each header is its own column: the cells are the row's values.
            values = std::move(cells);
            values.resize(sourceColumn.size());
        } else {
            values.resize(sourceColumn.size());
            for (std::size_t k = 0; k < sourceColumn.size(); ++k) {
                const std::size_t j = sourceColumn[k];
                if (j < cells.size()) values[k] = std::move(cells[j]);
            }
        }
        // The rows live together in one store; each handle shares it.
        const CSVRow& stored = rowStore->emplace_back(sharedColumns, std::move(values));
        _csvLineDatas.emplace_back(rowStore, &stored);
    });
    if (!sharedColumns) {
        engine::Log::Error("【CSV错误】" + assetName + "不是正确的csv文件！CSV文件必须包含至少两列！");
        return;
    }

    // The id map, in row order once every row is read, so that the index
    // slot of each id can be fetched a few rows ahead.
    constexpr std::size_t kAhead = 16;
    std::vector<std::uint32_t> hashes(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) hashes[i] = IdIndex::Hash(ids[i]);
    _idIndex.Reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i + kAhead < ids.size()) __builtin_prefetch(_idIndex.SlotAddress(hashes[i + kAhead]));
        const Row& row = _csvLineDatas[i];
        const auto [at, added] = _idIndex.Insert(ids[i], hashes[i], _csvDatas.size(), idAt);
        if (added) {
            _csvDatas.emplace_back(std::move(ids[i]), row);
        } else {
            engine::Log::Error(assetName + "表里有数据重复，重复值为" + ids[i] + "，请检查.");
            _csvDatas[at].second = row;
        }
    }

    if (typeCells) {
        std::vector<std::string> types;
        types.reserve(_headers.size());
        for (std::size_t i = 0; i < _headers.size(); ++i) {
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
    const std::size_t at =
        _idIndex.Find(id, [this](std::size_t i) -> std::string_view { return _csvDatas[i].first; });
    return at == IdIndex::npos ? nullptr : _csvDatas[at].second;
}

CSV::Row CSV::GetLineText(int id) const { return GetLineText(engine::json::IntToText(id)); }

std::string CSV::GetValueByLineAndRow(std::string_view lineKey, std::string_view rowKey) const {
    Row row = GetLineText(lineKey);
    if (!row) return {};
    const std::string* cell = row->Find(rowKey);
    return cell == nullptr ? std::string() : *cell;
}

std::string CSV::GetValueByLineAndRow(int lineKey, std::string_view rowKey) const {
    return GetValueByLineAndRow(engine::json::IntToText(lineKey), rowKey);
}

const CSV::Row& CSV::GetDataByLine(int index) const {
    if (index < 0 || index >= Count()) {
        throw engine::ProgrammingError("CSV.GetDataByLine: index " + engine::json::IntToText(index) +
                                       " is outside the " + engine::json::IntToText(Count()) + " rows of " +
                                       assetName);
    }
    return _csvLineDatas[static_cast<std::size_t>(index)];
}

CSV::Row CSV::GetDataByNameAndValue(const std::vector<std::string>& names,
                                    const std::vector<std::string>& values) const {
    if (names.empty() || names.size() != values.size()) return nullptr;
    for (const Row& row : _csvLineDatas) {
        bool match = true;
        for (std::size_t i = 0; i < names.size() && match; ++i) {
            const std::string* cell = row->Find(names[i]);
            match = cell != nullptr && *cell == values[i];
        }
        if (match) return row;
    }
    return nullptr;
}

CSV::Row CSV::GetDataByNameAndValue(const std::string& name, const std::string& value) const {
    return GetDataByNameAndValue(std::vector<std::string>{name}, std::vector<std::string>{value});
}

}  // namespace VyrGame
