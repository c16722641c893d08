#pragma once
// Rebuilds the CSV text of a parsed table after cell changes (table editing
// tools). The text has the header row, the comment row ("#" before its
// first cell) and the type row ("!" before its first cell) when the table
// has them, then one line per data row in file order. Each line takes its
// cells from the changed copy of the row with the same id (the cell under
// the first header), so commented columns come out empty and every row of a
// repeated id carries the values kept for that id. Cells are quoted as
// CSV::ToCSVString does; lines end with LF, the last one without.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework_data/config/csv.h"

namespace VyrGame {

class CSVWriteFile {
  public:
    // Keeps the table and takes a private copy of every row of its Datas.
    explicit CSVWriteFile(const CSV& csv);

    // Sets a cell of an existing row and column; anything else is ignored.
    void ChangeCellValue(std::string_view id, std::string_view keyName, std::string value);
    std::string GetResultString() const;
    // Writes GetResultString() to a file atomically (temporary file, then
    // rename), so a failed write leaves the old file whole. A failure is
    // logged at error level and returns false.
    bool WriteToFile(const std::filesystem::path& path) const;

  private:
    CSV _csv;
    std::unordered_map<std::string, CSVRow> _csvDatas;
};

}  // namespace VyrGame
