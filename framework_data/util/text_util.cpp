/*
 * Works out which encoding a file's bytes are in and decodes them to UTF-8. Guessing narrows from
 * file to stream to byte buffer, where the marks and the UTF-8 scan decide. Reading gathers all
 * bytes and passes them to Decode, where a mark wins over the requested encoding. IsGBKOrUTF8
 * takes another route: it decodes the whole file twice and compares lengths.
 */
#include "framework_data/util/text_util.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/text/utf.h"

namespace VyrGame {

namespace {

// Only a view: the text's storage has to outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    // substr stops at the end of the data, so input shorter than the prefix compares unequal
    // without a length check.
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

TextEncoding TextUtil::UTF8() {
    return TextEncoding::Utf8();
}

std::optional<TextEncoding> TextUtil::GBK() {
    return TextEncoding::ByName("GBK");
}

std::optional<TextEncoding> TextUtil::ANSI_CHINESE() {
    return TextEncoding::ByName("GB2312");
}

TextUtil::EncodingType TextUtil::GuessFileEncoding(const std::string& filename) {
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing, so an unreachable path
    // is logged like a missing one. A folder is turned away here too.
    if (!std::filesystem::is_regular_file(filename, ec)) {
        engine::Log::Error("文件 " + filename + " 不存在!");
        return EncodingType::Unknown;
    }
    std::ifstream stream(filename, std::ios::binary);
    if (!stream) {
        engine::Log::Error("文件 " + filename + " 不存在!");
        return EncodingType::Unknown;
    }
    return GuessStreamEncoding(stream);
}

TextUtil::EncodingType TextUtil::GuessStreamEncoding(std::istream& stream) {
    char buffer[100];
    stream.read(buffer, sizeof buffer);
    // A stream shorter than the buffer ends in a failed state, so gcount tells how many bytes are
    // valid. The bytes are consumed; a caller that wants the text afterwards has to clear and
    // rewind the stream.
    const auto got = static_cast<std::size_t>(stream.gcount());
    return GuessStreamEncoding(Bytes(std::string_view(buffer, got)));
}

TextUtil::EncodingType TextUtil::GuessStreamEncoding(std::span<const std::uint8_t> buffers) {
    if (buffers.size() >= 2 && buffers[0] == 0xFE && buffers[1] == 0xFF) return EncodingType::BigEndianUnicode;
    if (buffers.size() >= 2 && buffers[0] == 0xFF && buffers[1] == 0xFE) return EncodingType::Unicode;
    // FE and FF start with seven and eight ones, which the scan rejects, so a UTF-16 mark cannot
    // pass for UTF-8.
    if (IsUTF8BytesWithBom(buffers) || IsUtf8WithoutBom(buffers)) return EncodingType::UTF8;
    return EncodingType::Unknown;
}

bool TextUtil::IsUTF8BytesWithBom(std::span<const std::uint8_t> ss) {
    return ss.size() >= 3 && ss[0] == 0xEF && ss[1] == 0xBB && ss[2] == 0xBF;
}

bool TextUtil::IsUtf8WithoutBom(std::span<const std::uint8_t> data) {
    int expected = 0;  // continuation bytes still expected
    for (std::uint8_t b : data) {
        if (expected == 0) {
            if (b < 0x80) continue;
            if ((b & 0x40) == 0) return false;  // a continuation byte cannot lead
            int ones = 0;
            // Counts the leading ones: E4 is 11100100, giving three and so two continuation bytes
            // to come. For FF the mask shifts down to 0, which ends the loop.
            for (std::uint8_t mask = 0x80; mask != 0 && (b & mask) != 0; mask >>= 1) ++ones;
            if (ones < 2 || ones > 6) return false;
            expected = ones - 1;
        } else {
            if ((b & 0xC0) != 0x80) return false;
            --expected;
        }
    }
    return true;  // a sequence cut off by the end is accepted
}

bool TextUtil::IsPlainASCII(std::span<const std::uint8_t> buffers) {
    for (std::uint8_t b : buffers)
        if (b & 0x80) return false;
    return true;
}

TextEncoding TextUtil::GetEncoding(EncodingType encodingType) {
    switch (encodingType) {
        case EncodingType::UTF8:
            return TextEncoding::Utf8();
        case EncodingType::BigEndianUnicode:
            return TextEncoding::Utf16BE();
        case EncodingType::Unicode:
            return TextEncoding::Utf16LE();
        default:
            return TextEncoding::Utf8NoBom();
    }
}

std::string TextUtil::Decode(std::string_view bytes, const TextEncoding& encoding) {
    // The mark is cut off before decoding because TextEncoding::Decode would leave it in the text.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::Utf8().Decode(bytes.substr(3));
    if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::Utf16LE().Decode(bytes.substr(2));
    if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::Utf16BE().Decode(bytes.substr(2));
    return encoding.Decode(bytes);
}

std::optional<std::string> TextUtil::ReadFile(const std::string& path, const TextEncoding& encoding) {
    engine::FileReadResult read = engine::ReadWholeFile(path);
    if (!read.ok) return std::nullopt;
    return Decode(read.data, encoding);
}

std::optional<std::string> TextUtil::ReadStream(std::istream& stream, const TextEncoding& encoding) {
    if (!stream.good()) return std::nullopt;
    // Stream buffer iterators keep white space that formatted reading would skip. Reaching the end
    // is no failure, so only bad() is tested afterwards.
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return Decode(bytes, encoding);
}

TextEncoding TextUtil::IsGBKOrUTF8(const std::string& fileName) {
    engine::FileReadResult read = engine::ReadWholeFile(fileName);
    std::optional<TextEncoding> gbk = GBK();
    if (!read.ok || !gbk) return TextEncoding::Utf8();
    const std::size_t utf8Length = engine::utf::Utf16Length(Decode(read.data, TextEncoding::Utf8()));
    const std::size_t gbkLength = engine::utf::Utf16Length(Decode(read.data, *gbk));
    // Misread text tends to come out longer: the GBK bytes D6 D0 CE C4 are two characters as GBK
    // but four U+FFFD as UTF-8. A tie keeps UTF-8, which covers plain ASCII and also files with a
    // mark, since the mark overrides both readings alike.
    return gbkLength < utf8Length ? *gbk : TextEncoding::Utf8();
}

}  // namespace VyrGame
