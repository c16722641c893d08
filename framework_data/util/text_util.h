#pragma once
// TextUtil: guesses the encoding of a text file and reads text in a given
// encoding.
//
// Guess (GuessStreamEncoding of bytes), the first rule that applies:
//   FE FF at the start            BigEndianUnicode
//   FF FE at the start            Unicode (little-endian UTF-16)
//   EF BB BF at the start, or the bytes are valid UTF-8   UTF8
//   anything else                 Unknown
// Plain ASCII is valid UTF-8 (UTF8), an empty buffer counts as UTF8, and
// ASCII and GBK are never the result of a guess. The UTF-8 test is lenient
// in the way the guess needs: lead bytes announce 2 to 6 bytes, only the
// 10xxxxxx form of continuation bytes is checked, and a sequence cut off by
// the end of the data is accepted (the guess reads only the first 100
// bytes of a stream).
//
// Reading decodes with the given encoding, a byte-order mark at the start
// overriding it (UTF-8, UTF-16 LE or BE); the mark is not part of the text.

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework_data/util/text_encoding.h"

namespace VyrGame {

class TextUtil {
  public:
    enum class EncodingType { Unknown = 0, UTF8 = 1, BigEndianUnicode = 2, Unicode = 3, ASCII = 4, GBK = 5 };

    TextUtil() = default;

    // UTF-8 (whole-file writes with a byte-order mark).
    static TextEncoding UTF8();
    // The encodings iconv knows as "GBK" and "GB2312"; none when it lacks
    // them.
    static std::optional<TextEncoding> GBK();
    static std::optional<TextEncoding> ANSI_CHINESE();

    // A missing file logs "文件 <filename> 不存在!" and gives Unknown.
    static EncodingType GuessFileEncoding(const std::string& filename);
    // Guesses from the first min(100, length) bytes of the stream.
    static EncodingType GuessStreamEncoding(std::istream& stream);
    static EncodingType GuessStreamEncoding(std::span<const std::uint8_t> buffers);

    static bool IsUTF8BytesWithBom(std::span<const std::uint8_t> ss);
    static bool IsUtf8WithoutBom(std::span<const std::uint8_t> data);
    // No byte has its top bit set.
    static bool IsPlainASCII(std::span<const std::uint8_t> buffers);

    // UTF8: UTF-8; BigEndianUnicode and Unicode: UTF-16 BE / LE; every
    // other value the platform's default, UTF-8 without mark.
    static TextEncoding GetEncoding(EncodingType encodingType);

    // The file's whole text; none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path, const TextEncoding& encoding);
    // The stream's whole text; none when the stream cannot be read.
    static std::optional<std::string> ReadStream(std::istream& stream, const TextEncoding& encoding);
    // Decodes bytes as ReadFile does (a byte-order mark overrides).
    static std::string Decode(std::string_view bytes, const TextEncoding& encoding);

    // Reads the file as UTF-8 and as GBK: GBK when the GBK reading has
    // fewer characters (UTF-16 units) than the UTF-8 reading, else UTF-8.
    // UTF-8 when the file cannot be read or iconv lacks GBK.
    static TextEncoding IsGBKOrUTF8(const std::string& fileName);
};

}  // namespace VyrGame
