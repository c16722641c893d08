/*
 * Writes a table back as text with edited cells. The constructor copies the rows by id,
 * ChangeCellValue edits those copies, and GetResultString walks the untouched table for row order
 * while taking cells from the copies. WriteToFile saves that result.
 */
#include "framework_data/config/csv_write_file.h"

#include <optional>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"

namespace VyrGame {

namespace {

// One line of cells, the marker joined to the first cell before quoting.
std::string Line(const std::vector<std::string>& cells, std::string_view marker) {
    // An empty comment list still writes its marker, so the row is there when the text is read
    // again.
    if (cells.empty()) return CSV::ToCSVString(marker);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line.push_back(',');
        // Joining first puts the marker inside the quotes: # and a,b give "#a,b", whose first
        // character after parsing is still #.
        line += CSV::ToCSVString(i == 0 ? std::string(marker) + cells[i] : cells[i]);
    }
    return line;
}

}  // namespace

CSVWriteFile::CSVWriteFile(const CSV& csv) : _csv(csv) {
    // The copies own their cells, so edits never reach the table.
    for (const auto& [id, row] : csv.Datas()) _csvDatas.emplace(id, *row);
}

void CSVWriteFile::ChangeCellValue(std::string_view id, std::string_view keyName, std::string value) {
    auto it = _csvDatas.find(std::string(id));
    if (it == _csvDatas.end()) return;
    it->second.Set(keyName, std::move(value));
}

std::string CSVWriteFile::GetResultString() const {
    const std::vector<std::string>& headers = _csv.Headers();
    std::vector<std::string> lines;
    lines.push_back(Line(headers, ""));
    if (_csv.Comments()) lines.push_back(Line(*_csv.Comments(), "#"));
    if (_csv.HeaderTypes()) lines.push_back(Line(*_csv.HeaderTypes(), "!"));
    for (const CSV::Row& row : _csv.LineDatas()) {
        std::string id;
        if (!headers.empty()) {
            // The id comes from the unedited row, so the lookup still works after the id cell
            // itself was changed.
            if (const std::optional<std::string_view> cell = row->Find(headers.front())) id = *cell;
        }
        auto copy = _csvDatas.find(id);
        std::vector<std::string> cells;
        cells.reserve(headers.size());
        for (const std::string& header : headers) {
            const std::optional<std::string_view> cell =
                copy == _csvDatas.end() ? std::nullopt : copy->second.Find(header);
            // A cell that is not found stays as empty text, which keeps later cells under their
            // headers.
            cells.emplace_back(cell ? *cell : std::string_view());
        }
        lines.push_back(Line(cells, ""));
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out += lines[i];
    }
    return out;
}

bool CSVWriteFile::WriteToFile(const std::filesystem::path& path) const {
    engine::FileWriteResult result = engine::WriteFileAtomic(path, GetResultString());
    if (!result) {
        engine::Log::Error("CSV write failed: " + result.error);
        return false;
    }
    return true;
}

}  // namespace VyrGame
