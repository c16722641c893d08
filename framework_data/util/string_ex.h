#pragma once
// StringEx: string operations on UTF-8 text. Where a rule counts
// characters it counts code points, so a cut never splits a character.
//
// The number conversions read numbers as the table cells do
// (InvariantNumber: surrounding white space and a sign allowed; a float may
// group its digits with commas, "1,5" reading 15, and one beyond the float
// range reads as infinite). ToInt and ToFloat are for text the program
// wrote itself: text that is not a number throws engine::ProgrammingError.
// Data from outside goes through TryToInt and TryToFloat, which give no
// value instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VyrGame {

class StringEx {
  public:
    StringEx() = delete;

    static int ToInt(std::string_view value);
    static float ToFloat(std::string_view value);
    static std::optional<int> TryToInt(std::string_view value);
    static std::optional<float> TryToFloat(std::string_view value);

    // value when it is not longer than `length` characters, else its first
    // `length` characters.
    static std::string SubstringByLength(std::string_view value, int length);

    // The first text of `datas` (in list order) that occurs in value; ""
    // when none does.
    static std::string ContainsString(std::string_view value, const std::vector<std::string>& datas);
    // The first character of `datas` that occurs in value, as a text; ""
    // when none does.
    static std::string ContainsString(std::string_view value, const std::vector<char32_t>& datas);

    // True when data occurs in value as a contiguous run; false for an empty
    // value or an empty data.
    static bool ContainsStringLength(std::string_view value, std::string_view data);

    // The part of value before its last ch; value itself when it has none.
    static std::string GetRemoveLastIndexOf(std::string_view value, char32_t ch);
    // The part after the first occurrence of removeString (byte for byte);
    // changeString itself when there is none (or removeString is empty).
    static std::string GetRemoveLastPreIndexOf(std::string_view changeString, std::string_view removeString);
    // The part after the last occurrence; changeString itself when there is
    // none (or removeString is empty).
    static std::string GetRemoveLastPreLastIndexOf(std::string_view changeString, std::string_view removeString);

    // The part before the last path separator ("/" or "\"): the folder of a
    // file path without the trailing separator; "" when there is none.
    static std::string GetFileLastPath(std::string_view value);
    // The part after the last path separator; the whole value when there is
    // none.
    static std::string GetFileName(std::string_view value);
};

}  // namespace VyrGame
