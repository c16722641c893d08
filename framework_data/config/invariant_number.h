#pragma once
// Number texts of table cells and configuration values, read by the rules
// of the invariant culture's standard parsers:
// - whole numbers: optional white space, one optional sign ("+" or "-"),
//   decimal digits, optional white space; values outside 32 bits fail;
// - single-precision numbers: optional white space, one optional sign,
//   digits with commas allowed as group separators once a digit has been
//   read and before the decimal point ("1,5" reads 15, ",5" fails), an
//   optional full stop with more digits (at least one digit in all), an
//   optional exponent ("e" or "E", optional sign, digits), optional white
//   space; or one of "Infinity", "-Infinity", "NaN" (any letter case, a
//   sign allowed). Values beyond the float range become infinite, values
//   too small become zero.
// White space is space, tab, LF, VT, FF and CR. Anything else fails.

#include <optional>
#include <string_view>

namespace VyrGame {

class InvariantNumber {
  public:
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace VyrGame
