#include "engine/json/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/json/number_text.h"

namespace engine::json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, std::uint32_t cp) {
    out += "\\u";
    out += kHex[(cp >> 12) & 0xF];
    out += kHex[(cp >> 8) & 0xF];
    out += kHex[(cp >> 4) & 0xF];
    out += kHex[cp & 0xF];
}

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at text[i], advancing i. An invalid sequence
// yields kInvalid and consumes its maximal valid prefix (at least one byte),
// so "\xE2\x82" followed by "A" gives one invalid mark, then "A".
std::uint32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    std::uint32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // no overlong forms
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        ++i;
        return kInvalid;
    }
    std::size_t k = i + 1;
    for (int n = 1; n < length; ++n, ++k) {
        if (k >= text.size()) {
            i = k;
            return kInvalid;
        }
        const unsigned char b = byte(k);
        const unsigned char min = n == 1 ? lo : 0x80;
        const unsigned char max = n == 1 ? hi : 0xBF;
        if (b < min || b > max) {
            i = k;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = k;
    return cp;
}

// True for a byte that is written as it is when it stands alone: printable
// ASCII other than the quote and the backslash.
constexpr bool IsPlainAscii(unsigned char b) { return b >= 0x20 && b < 0x80 && b != '"' && b != '\\'; }

void AppendEscaped(std::string& out, std::string_view text) {
    // Runs of bytes that are written unchanged (plain ASCII and valid
    // multi-byte sequences other than the line separators) are appended in
    // one piece; everything else goes one code point at a time.
    std::size_t i = 0;
    std::size_t run = 0;  // start of the pending unchanged run
    while (i < text.size()) {
#if defined(__SSE2__)
        // Sixteen plain bytes at a time: none below 0x20 or from 0x80 on
        // (negative as signed), no quote, no backslash.
        while (text.size() - i >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i special =
                _mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)),
                             _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                          _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'))));
            const int mask = _mm_movemask_epi8(special);
            if (mask != 0) {
                i += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
                break;
            }
            i += 16;
        }
        if (i >= text.size()) break;
#endif
        const auto b = static_cast<unsigned char>(text[i]);
        if (IsPlainAscii(b)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        const std::uint32_t cp = DecodeOne(text, i);
        if (b >= 0x80 && cp != kInvalid && cp != 0x85 && cp != 0x2028 && cp != 0x2029) continue;
        out.append(text.data() + run, start - run);
        run = i;
        switch (cp) {
            case '"': out.append("\\\"", 2); break;
            case '\\': out.append("\\\\", 2); break;
            case '\b': out.append("\\b", 2); break;
            case '\t': out.append("\\t", 2); break;
            case '\n': out.append("\\n", 2); break;
            case '\f': out.append("\\f", 2); break;
            case '\r': out.append("\\r", 2); break;
            case kInvalid: out.append(kReplacementUtf8, 3); break;
            default: AppendUnicodeEscape(out, cp); break;  // other controls, U+0085, U+2028, U+2029
        }
    }
    out.append(text.data() + run, i - run);
}

void AppendFloat(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const float single = static_cast<float>(value);
    if (static_cast<double>(single) == value) {
        out += FloatToShortestText(single);
    } else {
        out += DoubleToShortestText(value);
    }
}

void DumpTo(std::string& out, const nlohmann::ordered_json& v) {
    using value_t = nlohmann::ordered_json::value_t;
    switch (v.type()) {
        case value_t::null:
        case value_t::discarded: out += "null"; break;
        case value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        case value_t::number_integer: out += IntToText(v.get<std::int64_t>()); break;
        case value_t::number_unsigned: out += UIntToText(v.get<std::uint64_t>()); break;
        case value_t::number_float: AppendFloat(out, v.get<double>()); break;
        case value_t::string: AppendQuoted(out, v.get_ref<const std::string&>()); break;
        case value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ',';
                first = false;
                DumpTo(out, item);
            }
            out += ']';
            break;
        }
        case value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.items()) {
                if (!first) out += ',';
                first = false;
                AppendQuoted(out, key);
                out += ':';
                DumpTo(out, item);
            }
            out += '}';
            break;
        }
        case value_t::binary: {
            out += '[';
            bool first = true;
            for (std::uint8_t b : v.get_binary()) {
                if (!first) out += ',';
                first = false;
                out += IntToText(b);
            }
            out += ']';
            break;
        }
    }
}

}  // namespace

std::string EscapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    AppendEscaped(out, text);
    out += '"';
}

std::string Dump(const nlohmann::ordered_json& value) {
    std::string out;
    DumpTo(out, value);
    return out;
}

std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

ParseResult Parse(std::string_view text) {
    ParseResult result;
    if (NestingDepth(text) > kMaxParseDepth) {
        result.error = "arrays and objects nest deeper than " + std::to_string(kMaxParseDepth) + " levels";
        return result;
    }
    try {
        result.value = nlohmann::ordered_json::parse(text.begin(), text.end());
        result.ok = true;
    } catch (const std::exception& e) {
        result.value = nullptr;
        result.error = e.what();
    }
    return result;
}

}  // namespace engine::json
