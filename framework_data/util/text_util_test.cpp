// Encoding guesses, text decoding and encoding.

#include "framework_data/util/text_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/testing/temp_folder.h"
#include "framework_data/util/text_encoding.h"

namespace VyrGame {
namespace {

using Type = TextUtil::EncodingType;

// Makes a copy in the byte type the span overload takes; as a temporary argument it lives until
// the call has finished.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Binary mode keeps the bytes exactly as given, and the file is closed on return, before a test
// reads it.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// "中文" in GBK.
constexpr std::string_view kGbkChinese = "\xD6\xD0\xCE\xC4";

TEST(TextUtilTest, GuessesFromBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        Type expected;
    };
    // Rows containing zero bytes pass an explicit length, as a string built from a bare literal
    // would stop at the first zero. C3 asks for one continuation byte and 28 is not one; E4 asks
    // for two, and the data ends after B8, which is accepted. A single FE is too short for the
    // mark test and then fails the scan.
    const std::vector<Case> cases = {
        {"UTF-16 BE mark", std::string("\xFE\xFF\x00h", 4), Type::BigEndianUnicode},
        {"UTF-16 LE mark", std::string("\xFF\xFEh\x00", 4), Type::Unicode},
        {"UTF-8 mark", "\xEF\xBB\xBFhi", Type::UTF8},
        {"plain ASCII", "\x48\x65\x6C\x6C\x6F", Type::UTF8},
        {"UTF-8 Chinese", "中文", Type::UTF8},
        {"bad continuation", "\xC3\x28", Type::Unknown},
        {"lone continuation", "a\x80", Type::Unknown},
        {"lead of seven ones", "\xFE\x80", Type::Unknown},
        {"GBK Chinese", std::string(kGbkChinese), Type::Unknown},
        {"cut off at the end", "ab\xE4\xB8", Type::UTF8},
        {"empty", "", Type::UTF8},
        {"one byte of a mark", "\xFE", Type::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(TextUtil::GuessStreamEncoding(Bytes(c.bytes)), c.expected) << c.name;

    EXPECT_TRUE(TextUtil::IsPlainASCII(Bytes("Hello")));
    EXPECT_FALSE(TextUtil::IsPlainASCII(Bytes("héllo")));
    EXPECT_TRUE(TextUtil::IsUTF8BytesWithBom(Bytes("\xEF\xBB\xBF")));
    EXPECT_FALSE(TextUtil::IsUTF8BytesWithBom(Bytes("\xEF\xBB")));
}

TEST(TextUtilTest, GuessesFromStreamsAndFiles) {
    // Only the first 100 bytes count: a bad byte after them is not seen.
    std::string text(100, 'a');
    // The bad pair lands at offsets 100 and 101, just past what the guess reads.
    text += "\xC3\x28";
    std::istringstream stream(text);
    EXPECT_EQ(TextUtil::GuessStreamEncoding(stream), Type::UTF8);

    engine::testing::TempFolder folder;
    WriteBytes(folder / "gbk.txt", kGbkChinese);
    // D6 announces one continuation byte and D0 does not have that form, so the result is Unknown;
    // a guess never answers GBK.
    EXPECT_EQ(TextUtil::GuessFileEncoding((folder / "gbk.txt").string()), Type::Unknown);

    // Set up before the guess so that the error it logs is captured.
    engine::LogCapture log;
    const std::string missing = (folder / "missing.txt").string();
    EXPECT_EQ(TextUtil::GuessFileEncoding(missing), Type::Unknown);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "文件 " + missing + " 不存在!"));
}

// 中 is 4E2D, stored as 2D 4E in little-endian order. 😀 is U+1F600: less 0x10000 that leaves
// 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair D83D DE00.
TEST(TextUtilTest, Utf16DecodesToUtf8) {
    // "Aé中😀" in UTF-16 LE and BE, the last as a surrogate pair.
    const std::string le("A\x00\xE9\x00\x2D\x4E\x3D\xD8\x00\xDE", 10);
    // The literal is split after \x00 because a hex escape swallows every hex digit that follows,
    // and A is one. The length is given because of the zero bytes.
    const std::string be("\x00" "A\x00\xE9\x4E\x2D\xD8\x3D\xDE\x00", 10);
    EXPECT_EQ(TextEncoding::Utf16LE().Decode(le), "Aé中😀");
    EXPECT_EQ(TextEncoding::Utf16BE().Decode(be), "Aé中😀");
    // A mark at the start overrides the encoding asked for.
    EXPECT_EQ(TextUtil::Decode("\xFF\xFE" + le, TextEncoding::Utf8()), "Aé中😀");
    EXPECT_EQ(TextUtil::Decode("\xFE\xFF" + be, TextEncoding::Utf16LE()), "Aé中😀");
    EXPECT_EQ(TextUtil::Decode("\xEF\xBB\xBFok", TextEncoding::Utf16LE()), "ok");
    // A lone surrogate and a cut-off unit become U+FFFD; nothing is lost
    // silently.
    EXPECT_EQ(TextEncoding::Utf16LE().Decode(std::string("\x3D\xD8" "A\x00" "B", 5)), "\uFFFDA\uFFFD");
    // And back.
    EXPECT_EQ(TextEncoding::Utf16LE().Encode("Aé中😀"), le);
    EXPECT_EQ(TextEncoding::Utf16BE().Encode("Aé中😀"), be);
    // The encoded results above equal le and be, which hold no mark; the mark is available only
    // from Preamble.
    EXPECT_EQ(TextEncoding::Utf16LE().Preamble(), "\xFF\xFE");
}

TEST(TextUtilTest, GbkThroughIconv) {
    std::optional<TextEncoding> gbk = TextUtil::GBK();
    // Stops the test here when the encoding is absent, since the lines below dereference the
    // optional.
    ASSERT_TRUE(gbk.has_value()) << "the C library's iconv lacks GBK";
    EXPECT_EQ(gbk->Decode(kGbkChinese), "中文");
    EXPECT_EQ(gbk->Encode("中文"), kGbkChinese);
    EXPECT_EQ(gbk->codePage(), 936);
    // An invalid byte pair and a cut-off lead byte become U+FFFD each.
    EXPECT_EQ(gbk->Decode("a\xD6"), "a\uFFFD");
    // A character GBK cannot hold is written as "?".
    EXPECT_EQ(gbk->Encode("a😀b"), "a?b");

    std::optional<TextEncoding> gb2312 = TextUtil::ANSI_CHINESE();
    ASSERT_TRUE(gb2312.has_value());
    // GBK extends GB2312, so these two characters have the same bytes in both.
    EXPECT_EQ(gb2312->Decode(kGbkChinese), "中文");
    EXPECT_FALSE(TextEncoding::ByName("NO-SUCH-ENCODING").has_value());
}

TEST(TextUtilTest, EncodingsByType) {
    // The code page is the same with and without a mark, so Preamble has to be checked as well to
    // tell Utf8() from Utf8NoBom().
    EXPECT_EQ(TextUtil::GetEncoding(Type::UTF8).codePage(), TextEncoding::kUtf8CodePage);
    EXPECT_EQ(TextUtil::GetEncoding(Type::UTF8).Preamble(), "\xEF\xBB\xBF");
    EXPECT_EQ(TextUtil::GetEncoding(Type::BigEndianUnicode), TextEncoding::Utf16BE());
    EXPECT_EQ(TextUtil::GetEncoding(Type::Unicode), TextEncoding::Utf16LE());
    // ASCII and GBK have no case of their own in GetEncoding and share the default with Unknown.
    for (Type other : {Type::Unknown, Type::ASCII, Type::GBK}) {
        EXPECT_EQ(TextUtil::GetEncoding(other).codePage(), TextEncoding::kUtf8CodePage);
        EXPECT_EQ(TextUtil::GetEncoding(other).Preamble(), "");
    }
}

TEST(TextUtilTest, ReadsFilesAndStreamsAndTellsGbkFromUtf8) {
    engine::testing::TempFolder folder;
    WriteBytes(folder / "gbk.txt", std::string(kGbkChinese) + std::string(kGbkChinese));
    // Twelve bytes that are four characters as UTF-8. GBK uses at most two bytes per character, so
    // that reading has at least six, and UTF-8 wins.
    WriteBytes(folder / "utf8.txt", "中文中文");
    EXPECT_EQ(TextUtil::ReadFile((folder / "gbk.txt").string(), *TextUtil::GBK()), "中文中文");
    EXPECT_FALSE(TextUtil::ReadFile((folder / "missing.txt").string(), TextEncoding::Utf8()).has_value());

    EXPECT_EQ(TextUtil::IsGBKOrUTF8((folder / "gbk.txt").string()), *TextUtil::GBK());
    // Equality includes the mark, so this expects the encoding that writes one, although the file
    // itself has none.
    EXPECT_EQ(TextUtil::IsGBKOrUTF8((folder / "utf8.txt").string()), TextEncoding::Utf8());

    std::istringstream stream("\xEF\xBB\xBFline");
    EXPECT_EQ(TextUtil::ReadStream(stream, TextEncoding::Utf8()), "line");
    std::istringstream broken;
    // With badbit set, good() is false and ReadStream returns before reading; an empty but healthy
    // stream would give "" instead.
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(TextUtil::ReadStream(broken, TextEncoding::Utf8()).has_value());
}

}  // namespace
}  // namespace VyrGame
