#pragma once
// Reading and writing the puzzles' saved input: one compact JSON array per
// puzzle in "MiniGameInput_Savedata". A text that is not a JSON array is
// logged as an error and counts as absent, so the puzzle starts from its
// defaults; entries missing from a shorter array take their defaults and
// extra entries are ignored.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Brinmor4::PuzzleInput {

using Array = nlohmann::ordered_json;

// The stored array; none for an empty text, and none (with the error
// "<who>: the saved input does not read: <text>") for anything but an array.
std::optional<Array> Read(const std::string& text, std::string_view who);
// Entry i as text: a string as it is, a number or boolean as its text; ""
// when missing.
std::string TextAt(const Array& array, std::size_t i);
// Entry i as a whole number (a text or number holding one); none otherwise.
std::optional<int> IntAt(const Array& array, std::size_t i);
// Entry i as a boolean; none when missing or not a boolean.
std::optional<bool> BoolAt(const Array& array, std::size_t i);
// A counter written as the saves write numbers ("0", "12").
std::string NumberText(int value);
// The array as compact JSON text.
std::string Write(const Array& array);

// The stored text of a key, "" when absent.
std::string Load(const std::string& key);
void Store(const std::string& key, const std::string& content);

}  // namespace Brinmor4::PuzzleInput
