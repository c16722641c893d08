#pragma once
// Byte-wise text comparisons that ignore the case of ASCII letters only, so
// the result never depends on the process locale (header names, tag names,
// font families, number words).

#include <string_view>

namespace engine {

// 'A'..'Z' to 'a'..'z'; every other byte unchanged.
constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Same length and the same bytes after AsciiLower.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace engine
