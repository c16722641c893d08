#pragma once
// Numbers as invariant text, independent of the process locale.
//
// Store texts: floats kept as text in the save stores use the general format
// with at most 7 significant digits and an upper-case exponent marker with at
// least two exponent digits ("0.5", "1", "0.3333333", "1E-05",
// "1.234568E+07"). Non-finite values are "NaN", "Infinity" and "-Infinity";
// negative zero is written "0".
//
// Parsing accepts exactly one number: surrounding ASCII white space and one
// leading "+" are allowed, nothing else. Integers that do not fit fail.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// Store text of a float (general format, 7 significant digits).
std::string FloatToText(float value);

// Shortest text that reads back to the same float / double. Magnitudes from
// 1e-7 up to 1e21 are written in fixed notation, whole values with ".0"
// ("1.0", "-3.0", "0.0001", "10000000.0"); others in exponent form with
// to_chars' lower-case "e" ("1e-08", "1e+21"). Non-finite values give "NaN",
// "Infinity", "-Infinity".
std::string FloatToShortestText(float value);
std::string DoubleToShortestText(double value);

// Display text in fixed notation with `digits` decimals (0 for a negative
// count), as std::to_chars writes it: "1.50", "-0.00", "nan", "inf". Any
// finite value fits, the largest double included.
std::string FloatToFixedText(float value, int digits);
std::string DoubleToFixedText(double value, int digits);

std::string IntToText(std::int64_t value);
std::string UIntToText(std::uint64_t value);

// Parses a float. Accepts decimal and exponent forms, "NaN", "Infinity" and
// "-Infinity" (any letter case, as from_chars reads them). Values beyond the
// float range fail rather than becoming infinite or zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Parses a decimal integer; a fraction, an exponent or overflow fails.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// The text with ASCII white space (space, \t, \n, \v, \f, \r) removed at
// both ends.
std::string_view TrimAsciiSpace(std::string_view text);

}  // namespace engine::json
