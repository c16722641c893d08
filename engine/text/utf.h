#pragma once
// UTF-8 and UTF-16 conversion and code-point iteration. Invalid input
// (bad lead or continuation bytes, overlong forms, surrogates encoded in
// UTF-8, values above U+10FFFF, unpaired UTF-16 surrogates) reads as
// U+FFFD, one replacement per maximal invalid subpart, so no input is lost
// silently and no output is malformed.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[pos] and advances pos past it (at least one
// byte). pos must be below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
// Appends the UTF-8 form of cp (U+FFFD for surrogates and values above
// U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);
// Decodes the code point at text[pos] and advances pos (1 or 2 units).
char32_t DecodeUtf16(std::u16string_view text, std::size_t& pos);
void AppendUtf16(std::u16string& out, char32_t cp);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);
// The text with every invalid sequence replaced by U+FFFD.
std::string Sanitize(std::string_view text);

// Number of UTF-16 units of a code point (2 above U+FFFF).
inline constexpr int Utf16Length(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }
// Counts of the UTF-8 text.
std::size_t CodePointCount(std::string_view text);
std::size_t Utf16Length(std::string_view text);
// Byte offset in the UTF-8 text of a UTF-16 unit index (clamped to the
// text's end; an index inside a surrogate pair gives the pair's start).
std::size_t Utf8OffsetOfUtf16Index(std::string_view text, std::size_t utf16Index);

// Iterates the code points of UTF-8 text:
//     for (char32_t cp : utf::CodePoints(text)) ...
// and, with positions, through CodePointIterator::byteOffset().
class CodePointIterator {
  public:
    CodePointIterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) { Load(); }
    char32_t operator*() const { return cp_; }
    CodePointIterator& operator++() {
        pos_ = next_;
        Load();
        return *this;
    }
    bool operator==(const CodePointIterator& o) const { return pos_ == o.pos_; }
    std::size_t byteOffset() const { return pos_; }
    std::size_t byteLength() const { return next_ - pos_; }

  private:
    void Load() {
        next_ = pos_;
        cp_ = 0;
        if (pos_ < text_.size()) cp_ = DecodeUtf8(text_, next_);
    }
    std::string_view text_;
    std::size_t pos_;
    std::size_t next_ = 0;
    char32_t cp_ = 0;
};

class CodePoints {
  public:
    explicit CodePoints(std::string_view text) : text_(text) {}
    CodePointIterator begin() const { return {text_, 0}; }
    CodePointIterator end() const { return {text_, text_.size()}; }

  private:
    std::string_view text_;
};

}  // namespace engine::utf
