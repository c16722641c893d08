#include "framework_data/config/invariant_number.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/ascii_text.h"
#include "engine/json/number_text.h"

namespace VyrGame {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> InvariantNumber::ParseInt(std::string_view text) {
    text = engine::json::TrimAsciiSpace(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (!IsDigit(text[k])) return std::nullopt;
    }
    // A "+" is dropped so the engine parser sees one plain form.
    if (text.front() == '+') text.remove_prefix(1);
    return engine::json::ParseInt(text);
}

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
    text = engine::json::TrimAsciiSpace(text);
    if (text.empty()) return std::nullopt;

    bool negative = false;
    std::string_view body = text;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (engine::EqualsIgnoreAsciiCase(body, "Infinity")) {
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    if (engine::EqualsIgnoreAsciiCase(body, "NaN")) return std::numeric_limits<float>::quiet_NaN();

    // The plain form handed to the engine parser: sign, digits without group
    // commas, fraction and exponent.
    std::string plain;
    plain.reserve(body.size() + 1);
    if (negative) plain.push_back('-');
    std::size_t i = 0;
    int digits = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (IsDigit(c)) {
            plain.push_back(c);
            ++digits;
        } else if (c == ',' && digits > 0) {
            // A group separator: allowed anywhere after the first digit.
        } else {
            break;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        plain.push_back('.');
        ++i;
        while (i < body.size() && IsDigit(body[i])) {
            plain.push_back(body[i]);
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return std::nullopt;
    bool exponentNegative = false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < body.size() && (body[k] == '+' || body[k] == '-')) {
            exponentNegative = body[k] == '-';
            ++k;
        }
        if (k < body.size() && IsDigit(body[k])) {
            plain.push_back('e');
            if (exponentNegative) plain.push_back('-');
            while (k < body.size() && IsDigit(body[k])) plain.push_back(body[k++]);
            i = k;
        }
    }
    if (i != body.size()) return std::nullopt;

    if (auto value = engine::json::ParseFloat(plain)) return value;
    // Beyond the float range: through double, which rounds to infinity or
    // zero; beyond even the double range the exponent's sign decides.
    if (auto wide = engine::json::ParseDouble(plain)) return static_cast<float>(*wide);
    const float magnitude = exponentNegative ? 0.0f : std::numeric_limits<float>::infinity();
    return negative ? -magnitude : magnitude;
}

}  // namespace VyrGame
