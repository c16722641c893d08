#pragma once
// Byte-wise text helpers that treat ASCII letters and digits only, so the
// result never depends on the process locale (header names, tag names, font
// families, number words, colour codes).

#include <string_view>

namespace engine {

// 'A'..'Z' to 'a'..'z'; every other byte unchanged.
constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Same length and the same bytes after AsciiLower.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// The value of a hexadecimal digit ('0'..'9', 'a'..'f', 'A'..'F'), else -1.
constexpr int AsciiHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace engine
