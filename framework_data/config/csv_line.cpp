/*
 * Turns the cells of one row into typed values. A getter by key looks its cell up through Find,
 * which gives nothing for a null row or an absent column, and converts only what was found. Text
 * comes back as a new string, so it outlives the row.
 */
#include "framework_data/config/csv_line.h"

#include "framework_data/config/invariant_number.h"

namespace VyrGame {

std::string CSVLine::GetString(std::string_view key) const {
    const std::optional<std::string_view> cell = Find(key);
    return cell ? std::string(*cell) : std::string();
}

std::string CSVLine::Get(std::string_view key, std::string_view defaultValue) const {
    const std::optional<std::string_view> cell = Find(key);
    return std::string(cell ? *cell : defaultValue);
}

int CSVLine::Get(std::string_view key, int defaultValue) const {
    const std::optional<std::string_view> cell = Find(key);
    if (!cell) return defaultValue;
    // Text that does not parse falls back like an absent column: "1.5" with default 5 gives 5.
    return InvariantNumber::ParseInt(*cell).value_or(defaultValue);
}

float CSVLine::Get(std::string_view key, float defaultValue) const {
    const std::optional<std::string_view> cell = Find(key);
    if (!cell) return defaultValue;
    return InvariantNumber::ParseFloat(*cell).value_or(defaultValue);
}

bool CSVLine::GetBool(std::string_view key) const {
    const std::optional<std::string_view> cell = Find(key);
    if (!cell) return false;
    if (*cell == "1") return true;
    // The length check also keeps the loop's index inside the cell.
    if (cell->size() != 4) return false;
    static constexpr char kTrue[] = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = (*cell)[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kTrue[i]) return false;
    }
    return true;
}

std::vector<std::string> CSVLine::GetKeys() const {
    if (data == nullptr) return {};
    return data->Keys();
}

}  // namespace VyrGame
