#include "engine/json/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::json {

namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Adds ".0" to a text made only of an optional sign and digits.
void MarkWhole(std::string& text) {
    for (char c : text) {
        if (c != '-' && (c < '0' || c > '9')) return;
    }
    text += ".0";
}

template <typename T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return NonFiniteText(static_cast<double>(value));
    // Fixed notation in the range where it reads naturally, exponent form
    // outside it; either way the fewest digits that read back exactly.
    const T magnitude = std::fabs(value);
    const bool fixed = magnitude == 0 || (magnitude >= T(1e-7) && magnitude < T(1e21));
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value,
                             fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buf, res.ptr);
    MarkWhole(text);
    return text;
}

// The text to hand to from_chars: trimmed, one leading '+' dropped. Empty
// when the text cannot be a number at all ("+-1", "+", "").
std::string_view Prepare(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return {};
    }
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Prepare(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    std::from_chars_result res;
    if constexpr (std::is_floating_point_v<T>) {
        res = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        res = std::from_chars(first, last, value, 10);
    }
    if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
    return value;
}

}  // namespace

std::string_view TrimAsciiSpace(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string FloatToText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0.0f) return "0";  // -0 as well
    char buf[64];
    // The general format of to_chars follows printf's %g: fixed notation for
    // decimal exponents from -5 (exclusive) to the precision, otherwise
    // scientific with at least two exponent digits; trailing zeros dropped.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

template <typename T>
std::string Fixed(T value, int digits) {
    digits = std::max(digits, 0);
    // Sign, every integer digit of the largest value, point, decimals.
    std::string text(static_cast<std::size_t>(std::numeric_limits<T>::max_exponent10 + digits + 4), '\0');
    auto res = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, digits);
    text.resize(static_cast<std::size_t>(res.ptr - text.data()));
    return text;
}

std::string FloatToShortestText(float value) { return Shortest(value); }
std::string DoubleToShortestText(double value) { return Shortest(value); }
std::string FloatToFixedText(float value, int digits) {
    return Fixed(value, digits);
}
std::string DoubleToFixedText(double value, int digits) {
    return Fixed(value, digits);
}

std::string IntToText(std::int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string UIntToText(std::uint64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }

}  // namespace engine::json
