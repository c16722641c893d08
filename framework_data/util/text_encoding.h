#pragma once
// TextEncoding: a text encoding for reading and writing files. Program text
// is always UTF-8; Decode turns encoded bytes into UTF-8 and Encode turns
// UTF-8 into encoded bytes.
//
//   Utf8()       UTF-8 whose whole-file writes start with a byte-order mark
//                (the "UTF-8" of the file operations)
//   Utf8NoBom()  UTF-8 without mark (the platform's default encoding)
//   Utf16LE(), Utf16BE()  UTF-16, writes start with FF FE / FE FF
//   ByName(n)    any encoding the C library's iconv knows ("GBK",
//                "GB2312"), none when it does not know the name
//
// Decoding never fails: every invalid or cut-off sequence becomes U+FFFD,
// one per bad byte (per bad unit for UTF-16). Encoding writes "?" for a
// character the encoding cannot hold. Neither adds or strips a byte-order
// mark; Preamble() is the mark a whole-file write puts first.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace VyrGame {

class TextEncoding {
  public:
    static constexpr int kUtf8CodePage = 65001;

    static TextEncoding Utf8();
    static TextEncoding Utf8NoBom();
    static TextEncoding Utf16LE();
    static TextEncoding Utf16BE();
    static std::optional<TextEncoding> ByName(std::string_view name);

    // The name iconv knows it by ("UTF-8", "UTF-16LE", "GBK", ...).
    const std::string& name() const { return name_; }
    // Windows-style code page number: 65001 UTF-8, 1200 / 1201 UTF-16 LE /
    // BE, 936 GBK, 20936 GB2312, 0 for others.
    int codePage() const { return codePage_; }
    std::string Preamble() const;

    std::string Decode(std::string_view bytes) const;
    std::string Encode(std::string_view utf8) const;

    bool operator==(const TextEncoding& other) const { return name_ == other.name_ && bom_ == other.bom_; }

  private:
    enum class Kind { Utf8, Utf16LE, Utf16BE, Iconv };
    TextEncoding(Kind kind, std::string name, int codePage, bool bom)
        : kind_(kind), name_(std::move(name)), codePage_(codePage), bom_(bom) {}

    Kind kind_;
    std::string name_;
    int codePage_;
    bool bom_;
};

}  // namespace VyrGame
