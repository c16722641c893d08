#include "engine/json/json_writer.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine::json {
namespace {

using nlohmann::ordered_json;

struct EscapeCase {
    std::string input;
    std::string expected;  // without quotes
};

TEST(JsonWriter, EscapesExactlyTheControlAndSeparatorCharacters) {
    const EscapeCase cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"/", "/"},  // solidus stays raw
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {std::string(1, '\0'), "\\u0000"},
        {"\x01\x1f", "\\u0001\\u001f"},
        {"\x0b", "\\u000b"},          // vertical tab has no short form
        {"\x7f", "\x7f"},              // DEL is not escaped
        {"\xC2\x85", "\\u0085"},       // NEXT LINE
        {"\xC2\xA0", "\xC2\xA0"},      // no-break space stays raw
        {"\xE2\x80\xA8", "\\u2028"},   // LINE SEPARATOR
        {"\xE2\x80\xA9", "\\u2029"},   // PARAGRAPH SEPARATOR
        {"\xE2\x80\xAA", "\xE2\x80\xAA"},
        {"中文", "中文"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // outside the BMP: raw, no surrogate escapes
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},          // a real U+FFFD is kept as is
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeString(c.input), c.expected) << "input \"" << c.input << "\"";
    }
}

TEST(JsonWriter, InvalidUtf8BecomesOneReplacementPerBadSequence) {
    const std::string fffd = "\xEF\xBF\xBD";
    const EscapeCase cases[] = {
        {"a\xFF" "b", "a" + fffd + "b"},
        {"\x80", fffd},                                // lone continuation byte
        {"\xC0\xAF", fffd + fffd},                     // overlong form: both bytes bad
        {"\xE2\x82" "A", fffd + "A"},                  // truncated sequence, then ASCII kept
        {"\xE2\x82", fffd},                            // truncated at the end
        {"\xED\xA0\x80", fffd + fffd + fffd},          // encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xF0\x9F\x98", fffd},                        // 4-byte sequence cut short
        {"\xE2\x80\"", fffd + "\\\""},                 // the quote after a bad prefix is still escaped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeString(c.input), c.expected);
    }
    // The output is always valid UTF-8 that reads back.
    const auto parsed = Parse(Dump(ordered_json("x\xFF\xE2\x80\xA8y")));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.value.get<std::string>(), "x" + fffd + "\xE2\x80\xA8y");
}

// Plain runs are copied in one piece: escapes and replacements at the start,
// the middle and the end of long texts must come out as they do alone.
TEST(JsonWriter, EscapesInsideLongPlainRunsAsAlone) {
    const std::string fffd = "\xEF\xBF\xBD";
    const EscapeCase pieces[] = {
        {"\"", "\\\""},         {"\\", "\\\\"},          {"\n", "\\n"},
        {"\x01", "\\u0001"},     {"\xC2\x85", "\\u0085"},   {"\xE2\x80\xA8", "\\u2028"},
        {"\xFF", fffd},          {"\xE2\x82", fffd},         {"中文", "中文"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},       {"", ""},
    };
    const std::string plain(40, 'a');
    for (const auto& a : pieces) {
        for (const auto& b : pieces) {
            const std::string input = plain + a.input + plain + b.input + "z";
            EXPECT_EQ(EscapeString(input), plain + a.expected + plain + b.expected + "z")
                << "pieces \"" << a.input << "\" and \"" << b.input << "\"";
            EXPECT_EQ(EscapeString(a.input + "x" + b.input), a.expected + "x" + b.expected);
        }
    }
}

// Texts made wholly of the escapes that grow the most, appended after text
// already in the buffer, at lengths around the 16-byte chunks: every byte
// lands and nothing before the text is touched.
TEST(JsonWriter, TextsOfOnlyTheLongestEscapesAppendWhole) {
    const EscapeCase pieces[] = {
        {"\x01", "\\u0001"}, {"\x1F", "\\u001f"},          {"\xC2\x85", "\\u0085"},
        {"\xFF", "\xEF\xBF\xBD"}, {"\xE2\x80\xA9", "\\u2029"}, {"\"", "\\\""},
    };
    for (const auto& piece : pieces) {
        for (int count : {1, 15, 16, 17, 33, 1000}) {
            std::string input, expected;
            for (int i = 0; i < count; ++i) {
                input += piece.input;
                expected += piece.expected;
            }
            std::string out = "{";
            AppendQuoted(out, input);
            EXPECT_EQ(out, "{\"" + expected + "\"") << count << " of \"" << piece.input << "\"";
        }
    }
}

// The kept buffer's writer escapes long texts a piece at a time: a sequence
// cut by a piece's end, dense escapes and long runs outside ASCII must come
// out as the string writer gives them, after text already in the buffer.
TEST(JsonWriter, TheBufferWriterGivesTheStringWritersBytesAcrossItsPieces) {
    const EscapeCase pieces[] = {
        {"\"", "\\\""},          {"\\", "\\\\"},           {"\n", "\\n"},
        {"\x01", "\\u0001"},      {"\xC2\x85", "\\u0085"},    {"\xE2\x80\xA8", "\\u2028"},
        {"\xFF", "\xEF\xBF\xBD"}, {"\xE2\x82", "\xEF\xBF\xBD"}, {"中文", "中文"},
        {"\xC2\xA0", "\xC2\xA0"}, {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},  {"{\"a\":\"b\\\\\"}", "{\\\"a\\\":\\\"b\\\\\\\\\\\"}"},
    };
    const auto check = [](const std::string& input, const std::string& expected, const std::string& what) {
        TextBuffer buffer;
        buffer.Append("x");
        AppendQuoted(buffer, input);
        EXPECT_EQ(buffer.View(), "x\"" + expected + "\"") << what;
        EXPECT_EQ(EscapeString(input), expected) << what;
    };
    // Each piece placed so that it begins just before, at and just after the
    // end of the first piece of 16 KiB.
    constexpr std::size_t kPiece = std::size_t{16} << 10;
    for (const auto& piece : pieces) {
        for (std::size_t before = kPiece - 4; before <= kPiece + 1; ++before) {
            const std::string head(before, 'a');
            const std::string tail(40, 'z');
            check(head + piece.input + tail, head + piece.expected + tail,
                  "\"" + piece.input + "\" after " + std::to_string(before) + " bytes");
        }
    }
    // A long mix of every piece between plain runs of every length up to 40,
    // so each lands at every place of a 16-byte chunk.
    std::string input, expected;
    std::uint32_t state = 12345;
    while (input.size() < 3 * kPiece) {
        state = state * 1103515245u + 12345u;
        const auto& piece = pieces[(state >> 8) % std::size(pieces)];
        const std::string plain((state >> 20) % 41, 'p');
        for (int repeat = 0; repeat < 1 + static_cast<int>((state >> 4) % 3); ++repeat) {
            input += piece.input;
            expected += piece.expected;
        }
        input += plain;
        expected += plain;
    }
    check(input, expected, "the long mix");
}

TEST(JsonWriter, DumpIsCompactAndKeepsMemberOrder) {
    ordered_json section = ordered_json::object();
    section["zeta"] = 1;
    section["alpha"] = nullptr;
    section["mid"] = ordered_json::object({{"b", true}, {"a", false}});
    section["list"] = ordered_json::array({3, "x", ordered_json::array(), ordered_json::object()});
    section["keys \"quoted\""] = -5;
    EXPECT_EQ(Dump(section),
              R"({"zeta":1,"alpha":null,"mid":{"b":true,"a":false},"list":[3,"x",[],{}],"keys \"quoted\"":-5})");
}

TEST(JsonWriter, NumbersAsIntegersAndShortestFloats) {
    ordered_json values = ordered_json::array();
    values.push_back(0);
    values.push_back(std::numeric_limits<std::int64_t>::min());
    values.push_back(std::numeric_limits<std::uint64_t>::max());
    values.push_back(1.0);
    values.push_back(static_cast<double>(0.1f));  // a float member: no double noise
    values.push_back(0.1);
    values.push_back(-2.5);
    values.push_back(1e-8);
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Dump(values), "[0,-9223372036854775808,18446744073709551615,1.0,0.1,0.1,-2.5,1e-08,null,null]");
}

TEST(JsonWriter, DumpedFloatsReadBackExactly) {
    for (double d : {0.1, 1.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308}) {
        const auto parsed = Parse(Dump(ordered_json(d)));
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(parsed.value.get<double>(), d);
    }
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f}) {
        const auto parsed = Parse(Dump(ordered_json(static_cast<double>(f))));
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(static_cast<float>(parsed.value.get<double>()), f);
    }
}

TEST(JsonWriter, ParseAndDumpRoundTripTheSaveText) {
    const std::string text =
        R"({"Doors_Savedata":"{\"L_1_wRight\":2}","MiniGame_Savedata":"{\"L_0_Use_Rope\":true}","z":"\u2028","a":""})";
    const auto parsed = Parse(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(Dump(parsed.value), text);
}

TEST(JsonWriter, ParseReportsErrorsWithoutThrowing) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{} x", "\"\xFF\"", "nul"}) {
        ParseResult r;
        EXPECT_NO_THROW(r = Parse(bad));
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
        EXPECT_TRUE(r.value.is_null());
    }
    const auto ok = Parse("  {\"a\": [1, 2.5]}  ");
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(Dump(ok.value), R"({"a":[1,2.5]})");
}

// Nesting is bounded before the parser runs, and strings do not count.
TEST(JsonWriter, ParseRefusesNestingPastTheLimit) {
    const auto nested = [](std::size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    EXPECT_TRUE(Parse(nested(kMaxParseDepth, '[', ']')).ok);
    for (const std::string& deep : {nested(kMaxParseDepth + 1, '[', ']'), nested(100000, '[', ']'),
                                    std::string(200000, '[')}) {
        const ParseResult r = Parse(deep);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "arrays and objects nest deeper than 256 levels");
    }
    std::string objects;
    for (std::size_t i = 0; i <= kMaxParseDepth; ++i) objects += "{\"a\":";
    objects += "1" + std::string(kMaxParseDepth + 1, '}');
    EXPECT_FALSE(Parse(objects).ok);
    // Brackets inside strings, escaped quotes included, are text.
    const std::string text = "[\"" + std::string(1000, '[') + "\\\"{{{\"]";
    EXPECT_EQ(NestingDepth(text), 1u);
    EXPECT_TRUE(Parse(text).ok);
}

}  // namespace
}  // namespace engine::json
