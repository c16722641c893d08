/*
 * Turns text into numbers and cuts or searches UTF-8 strings, keeping no state between calls. The
 * throwing conversions wrap the optional ones, which hand over to InvariantNumber. Searches
 * compare bytes, which also finds whole characters, because in valid UTF-8 the bytes of one
 * character never begin inside another.
 */
#include "framework_data/util/string_ex.h"

#include "engine/core/programming_error.h"
#include "framework_data/config/invariant_number.h"
#include "engine/text/utf.h"

namespace VyrGame {

int StringEx::ToInt(std::string_view value) {
    std::optional<int> v = TryToInt(value);
    if (!v) throw engine::ProgrammingError("StringEx.ToInt: not an integer: \"" + std::string(value) + "\"");
    return *v;
}

float StringEx::ToFloat(std::string_view value) {
    std::optional<float> v = TryToFloat(value);
    if (!v) throw engine::ProgrammingError("StringEx.ToFloat: not a number: \"" + std::string(value) + "\"");
    return *v;
}

std::optional<int> StringEx::TryToInt(std::string_view value) {
    return InvariantNumber::ParseInt(value);
}

std::optional<float> StringEx::TryToFloat(std::string_view value) {
    return InvariantNumber::ParseFloat(value);
}

std::string StringEx::SubstringByLength(std::string_view value, int length) {
    // Has to come before the cast below: -1 as a size_t would be a huge count and nothing would be
    // cut.
    if (length < 0) length = 0;
    std::size_t count = 0;
    const engine::utf::CodePoints characters(value);
    for (auto it = characters.begin(); it != characters.end(); ++it) {
        // Tested before counting, so the cut falls where character number `length` starts: "中文a"
        // with length 2 is cut at byte 6. A text of `length` characters or fewer leaves the loop
        // without a cut.
        if (count == static_cast<std::size_t>(length)) return std::string(value.substr(0, it.byteOffset()));
        ++count;
    }
    return std::string(value);
}

std::string StringEx::ContainsString(std::string_view value, const std::vector<std::string>& datas) {
    // List order decides, not the position in value. An empty entry is found in every value and
    // ends the search with "".
    for (const std::string& data : datas)
        if (value.find(data) != std::string_view::npos) return data;
    return "";
}

std::string StringEx::ContainsString(std::string_view value, const std::vector<char32_t>& datas) {
    for (char32_t ch : datas) {
        std::string encoded;
        engine::utf::AppendUtf8(encoded, ch);
        if (value.find(encoded) != std::string_view::npos) return encoded;
    }
    return "";
}

bool StringEx::ContainsStringLength(std::string_view value, std::string_view data) {
    if (value.empty() || data.empty()) return false;
    return value.find(data) != std::string_view::npos;
}

// "a/b/c" with '/' gives "a/b". Encoding ch first lets a character of several bytes match as a
// unit.
std::string StringEx::GetRemoveLastIndexOf(std::string_view value, char32_t ch) {
    std::string encoded;
    engine::utf::AppendUtf8(encoded, ch);
    const std::size_t at = value.rfind(encoded);
    if (at == std::string_view::npos) return std::string(value);
    return std::string(value.substr(0, at));
}

// Searches from the front: "a/b/c" with "/" gives "b/c".
std::string StringEx::GetRemoveLastPreIndexOf(std::string_view changeString, std::string_view removeString) {
    if (removeString.empty()) return std::string(changeString);
    const std::size_t at = changeString.find(removeString);
    if (at == std::string_view::npos) return std::string(changeString);
    return std::string(changeString.substr(at + removeString.size()));
}

std::string StringEx::GetRemoveLastPreLastIndexOf(std::string_view changeString, std::string_view removeString) {
    // rfind places an empty text at the very end, which would return "" instead of the whole
    // string.
    if (removeString.empty()) return std::string(changeString);
    const std::size_t at = changeString.rfind(removeString);
    if (at == std::string_view::npos) return std::string(changeString);
    return std::string(changeString.substr(at + removeString.size()));
}

std::string StringEx::GetFileLastPath(std::string_view value) {
    // find_last_of takes the two characters as a set, so mixed separators work: "a/b\c.txt" gives
    // "a/b".
    const std::size_t at = value.find_last_of("/\\");
    if (at == std::string_view::npos) return "";
    return std::string(value.substr(0, at));
}

std::string StringEx::GetFileName(std::string_view value) {
    const std::size_t at = value.find_last_of("/\\");
    if (at == std::string_view::npos) return std::string(value);
    return std::string(value.substr(at + 1));
}

}  // namespace VyrGame
