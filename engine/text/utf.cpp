/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time. The two decoders read at a
 * position that must lie inside the text, and move it on by at least one unit, which is what ends
 * the loops built on them. Malformed input becomes kReplacement instead of an error, and the two
 * appenders do the same for values that cannot be encoded. The whole-string functions are loops
 * over these four, so they treat bad input alike.
 */
#include "engine/text/utf.h"

namespace engine::utf {

namespace {
bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // Length and the allowed range of the second byte (which rules out
    // overlong forms, surrogates and values above U+10FFFF), per lead byte.
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms, so they fall through to the invalid branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        // E0 followed by less than A0 would encode a value below U+0800; ED followed by more than
        // 9F would be a surrogate.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++pos;  // stray continuation byte or an invalid lead
        return kReplacement;
    }
    std::size_t p = pos + 1;
    for (int i = 1; i < len; ++i, ++p) {
        if (p >= text.size()) {
            pos = p;
            return kReplacement;
        }
        const auto b = static_cast<unsigned char>(text[p]);
        const bool ok = (i == 1) ? (b >= lo && b <= hi) : IsCont(b);
        // The offending byte is not consumed: E4 41 gives one replacement and then 'A'.
        if (!ok) {
            pos = p;  // the maximal valid prefix becomes one replacement
            return kReplacement;
        }
        // E4 B8 AD builds up as 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = p;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t DecodeUtf16(std::u16string_view text, std::size_t& pos) {
    const char16_t u = text[pos++];
    if (u >= 0xD800 && u <= 0xDBFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. After an unpaired high
        // surrogate only that unit is consumed, so the next one is decoded on its own.
        if (pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
            const char16_t l = text[pos++];
            return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(l) - 0xDC00);
        }
        return kReplacement;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) return kReplacement;
    return u;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give D83D DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is enough room, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t p = 0; p < text.size();) AppendUtf16(out, DecodeUtf8(text, p));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size here: one unit can take up to three bytes, and the string grows as
    // needed.
    out.reserve(text.size());
    for (std::size_t p = 0; p < text.size();) AppendUtf8(out, DecodeUtf16(text, p));
    return out;
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t p = 0; p < text.size();) out.push_back(DecodeUtf8(text, p));
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

// Well-formed text comes back byte for byte; only malformed sequences change.
std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t p = 0; p < text.size();) AppendUtf8(out, DecodeUtf8(text, p));
    return out;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t p = 0; p < text.size(); ++n) DecodeUtf8(text, p);
    return n;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t p = 0; p < text.size();) n += static_cast<std::size_t>(Utf16Length(DecodeUtf8(text, p)));
    return n;
}

std::size_t Utf8OffsetOfUtf16Index(std::string_view text, std::size_t utf16Index) {
    std::size_t units = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t next = p;
        const int len = Utf16Length(DecodeUtf8(text, next));
        // An index in the middle of a surrogate pair maps to the pair's first byte: with 'a',
        // U+1F600, 'b', index 2 gives byte 1 and index 3 gives byte 5. An index past the end gives
        // the text's size.
        if (units + static_cast<std::size_t>(len) > utf16Index) return p;
        units += static_cast<std::size_t>(len);
        p = next;
    }
    return text.size();
}

}  // namespace engine::utf
