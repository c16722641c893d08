#include "engine/json/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/json/number_text.h"

namespace engine::json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes \u and four lower-case hex digits at p; returns the end.
char* WriteUnicodeEscape(char* p, std::uint32_t cp) {
    *p++ = '\\';
    *p++ = 'u';
    *p++ = kHex[(cp >> 12) & 0xF];
    *p++ = kHex[(cp >> 8) & 0xF];
    *p++ = kHex[(cp >> 4) & 0xF];
    *p++ = kHex[cp & 0xF];
    return p;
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

#if defined(__SSE2__)
// The bytes of a 16-byte chunk that are not written as they are: below 0x20
// or from 0x80 on (negative as signed), the quote and the backslash.
inline int SpecialMask(__m128i chunk) {
    const __m128i special = _mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)),
                                         _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                                      _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'))));
    return _mm_movemask_epi8(special);
}
// The bytes of a text shorter than sixteen that are not written as they
// are, one bit per place. The bytes are gathered in registers in two
// overlapping halves: a copy through memory would stall the wide load.
inline unsigned ShortSpecialMask(const char* s, std::size_t n) {
    if (n >= 8) {
        std::int64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        const auto m = static_cast<unsigned>(SpecialMask(_mm_set_epi64x(b, a)));
        return (m & 0xFFu) | ((m >> 8) << (n - 8));
    }
    if (n >= 4) {
        std::int32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        const auto m = static_cast<unsigned>(SpecialMask(_mm_set_epi32(0, 0, b, a)));
        return (m & 0xFu) | (((m >> 4) & 0xFu) << (n - 4));
    }
    unsigned m = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (!IsPlainAscii(static_cast<unsigned char>(s[k]))) m |= 1u << k;
    }
    return m;
}

// The quotes and backslashes of a chunk.
inline int QuoteMask(__m128i chunk) {
    return _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\'))));
}
#endif

// The most bytes the escaped form of `text` can take: a quote or backslash
// takes two, another control six, a byte from 0x80 on at most three (U+0085
// is two bytes written as six; an invalid byte is written as three).
std::size_t EscapedBound(std::string_view text) {
    std::size_t extra = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Per byte the extra it may take (5, 1 or 2), summed eight bytes at a
    // time by the sum of absolute differences against zero.
    __m128i sums = _mm_setzero_si128();
    for (; text.size() - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i high = _mm_cmplt_epi8(chunk, _mm_setzero_si128());
        const __m128i control = _mm_andnot_si128(high, _mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)));
        const __m128i doubled = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')),
                                             _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')));
        const __m128i weights = _mm_or_si128(_mm_and_si128(control, _mm_set1_epi8(5)),
                                             _mm_or_si128(_mm_and_si128(doubled, _mm_set1_epi8(1)),
                                                          _mm_and_si128(high, _mm_set1_epi8(2))));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(weights, _mm_setzero_si128()));
    }
    extra += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20) extra += 5;
        else if (b == '"' || b == '\\') extra += 1;
        else if (b >= 0x80) extra += 2;
    }
    return text.size() + extra;
}

// Copies fewer than sixteen bytes in at most two overlapping moves.
inline void CopyShort(char* p, const char* s, std::size_t n) {
    if (n >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(p, &a, 8);
        std::memcpy(p + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(p, &a, 4);
        std::memcpy(p + n - 4, &b, 4);
    } else if (n > 0) {
        p[0] = s[0];
        p[n / 2] = s[n / 2];
        p[n - 1] = s[n - 1];
    }
}

// Writes one byte from 0x80 on and what follows it in its sequence, at
// text[i], advancing i: valid sequences raw (U+0085, U+2028 and U+2029
// escaped), a maximal invalid one as U+FFFD. At most three bytes per byte
// read.
inline char* WriteHigh(char* p, std::string_view text, std::size_t& i) {
    const char* s = text.data();
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = at(i);
    // The sequences of the game's texts, checked in place: two bytes, and
    // three bytes outside E0 and ED (whose second byte has a narrower range)
    // that are not U+2028 or U+2029.
    if (b0 >= 0xC2 && b0 <= 0xDF && text.size() - i >= 2 && (at(i + 1) & 0xC0) == 0x80 &&
        !(b0 == 0xC2 && at(i + 1) == 0x85)) {
        p[0] = static_cast<char>(b0);
        p[1] = s[i + 1];
        i += 2;
        return p + 2;
    }
    if (b0 > 0xE0 && b0 <= 0xEF && b0 != 0xED && text.size() - i >= 3 && (at(i + 1) & 0xC0) == 0x80 &&
        (at(i + 2) & 0xC0) == 0x80 && !(b0 == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) & 0xFE) == 0xA8)) {
        p[0] = static_cast<char>(b0);
        p[1] = s[i + 1];
        p[2] = s[i + 2];
        i += 3;
        return p + 3;
    }
    const std::size_t start = i;
    const std::uint32_t cp = DecodeOne(text, i);
    if (cp == kInvalid) {
        std::memcpy(p, kReplacementUtf8, 3);
        return p + 3;
    }
    if (cp == 0x85 || cp == 0x2028 || cp == 0x2029) return WriteUnicodeEscape(p, cp);
    std::memcpy(p, s + start, i - start);
    return p + (i - start);
}

// Writes the escaped form of text[i..) at p until i reaches `limit` (a
// sequence begun before it is finished), advancing i; returns the end.
//
// Room: no byte read writes more than six, and a sixteen-byte move is made
// only from a point before `limit`, so 6 * (limit - i) + 16 bytes at p are
// always enough; so is EscapedBound(text) for the whole text, since every
// byte's escape fits its share of the bound and a move of sixteen is made
// only while at least sixteen bytes of text are left.
char* WriteEscaped(char* p, std::string_view text, std::size_t& at, std::size_t limit) {
    const char* s = text.data();
    const std::size_t n = text.size();
    std::size_t i = at;
    while (i < limit) {
#if defined(__SSE2__)
        // Plain runs are copied sixteen bytes at a time while they are
        // checked; the bytes after a special one are written over.
        if (n - i >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chunk);
            const int mask = SpecialMask(chunk);
            if (mask == 0) {
                i += 16;
                p += 16;
                continue;
            }
            // Only quotes and backslashes (JSON inside a value): each gets
            // its backslash and the chunk goes on from it, without a stop.
            // The last move reads and writes up to 31 bytes past i and p,
            // which the room and the text hold when the chunk lies wholly
            // before the limit and 32 bytes of text are left.
            if ((mask & ~QuoteMask(chunk)) == 0 && limit - i >= 16 && n - i >= 32) {
                auto quotes = static_cast<unsigned>(mask);
                std::size_t from = 0;
                do {
                    const auto k = static_cast<std::size_t>(__builtin_ctz(quotes));
                    quotes &= quotes - 1;
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + from)));
                    p += k - from;
                    *p++ = '\\';
                    from = k;
                } while (quotes != 0);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + from)));
                p += 16 - from;
                i += 16;
                continue;
            }
            const auto plain = static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            i += plain;
            p += plain;
        } else {
            // A short text or a text's last bytes: checked in one chunk all
            // the same (the last sixteen bytes of the text, or the short
            // text's bytes gathered in registers); the plain bytes before
            // the first special one are copied in one piece.
            const std::size_t left = n - i;
            const unsigned mask =
                n >= 16 ? static_cast<unsigned>(SpecialMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16)))) >>
                              (16 - left)
                        : ShortSpecialMask(s + i, left);
            const std::size_t plain = mask == 0 ? left : static_cast<std::size_t>(__builtin_ctz(mask));
            CopyShort(p, s + i, plain);
            i += plain;
            p += plain;
            if (i >= n) break;
        }
#else
        if (IsPlainAscii(static_cast<unsigned char>(s[i]))) {
            *p++ = s[i++];
            continue;
        }
#endif
        // s[i] is not written as it is.
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == '"' || b == '\\') {
            p[0] = '\\';
            p[1] = static_cast<char>(b);
            p += 2;
            ++i;
            continue;
        }
        if (b >= 0x80) {
            // A run of letters outside ASCII (a word of Chinese, say) in one go.
            do {
                p = WriteHigh(p, text, i);
            } while (i < limit && static_cast<unsigned char>(s[i]) >= 0x80);
            continue;
        }
        ++i;
        switch (b) {
            case '\b': p[0] = '\\', p[1] = 'b', p += 2; break;
            case '\t': p[0] = '\\', p[1] = 't', p += 2; break;
            case '\n': p[0] = '\\', p[1] = 'n', p += 2; break;
            case '\f': p[0] = '\\', p[1] = 'f', p += 2; break;
            case '\r': p[0] = '\\', p[1] = 'r', p += 2; break;
            default: p = WriteUnicodeEscape(p, b); break;  // other controls
        }
    }
    at = i;
    return p;
}

// Texts up to this long are escaped in one go; longer ones a piece of this
// many bytes at a time, so the room asked for stays small.
constexpr std::size_t kEscapePiece = std::size_t{16} << 10;

void AppendEscaped(std::string& out, std::string_view text) {
    // Room for the longest form first, then the bytes written straight into
    // it and the rest cut off: one size check per text, not one per run.
    const std::size_t old = out.size();
    out.resize(old + EscapedBound(text));
    std::size_t i = 0;
    char* end = WriteEscaped(out.data() + old, text, i, text.size());
    out.resize(static_cast<std::size_t>(end - out.data()));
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

// The room WriteQuoted may take for a text of `n` bytes.
constexpr std::size_t QuotedRoom(std::size_t n) { return 6 * n + 18; }

// Writes `"` + escaped text + `"` at p, which has QuotedRoom(text.size())
// bytes of room; returns the end.
char* WriteQuoted(char* p, std::string_view text) {
    // The two quotes, and at most six bytes per byte of text and sixteen
    // for the last move (see WriteEscaped): QuotedRoom.
    std::size_t i = 0;
    *p++ = '"';
    p = WriteEscaped(p, text, i, text.size());
    *p++ = '"';
    return p;
}

// Appends the escaped form of text[at..) (no quotes) until `at` reaches
// `until` or just past it (a sequence begun before it is finished),
// advancing `at`: a long text escaped in parts gives the bytes it gives
// whole.
void AppendEscapedPart(TextBuffer& out, std::string_view text, std::size_t& at, std::size_t until) {
    until = std::min(until, text.size());
    if (at >= until) return;
    out.SetEnd(WriteEscaped(out.Room(6 * (until - at) + 16), text, at, until));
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

void AppendQuoted(TextBuffer& out, std::string_view text) {
    const std::size_t n = text.size();
    if (n <= kEscapePiece) {
        out.SetEnd(WriteQuoted(out.Room(QuotedRoom(n)), text));
        return;
    }
    std::size_t i = 0;
    out.Push('"');
    while (i < n) AppendEscapedPart(out, text, i, std::min(n, i + kEscapePiece));
    out.Push('"');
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
