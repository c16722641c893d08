#pragma once
// The exact compact JSON text of the save files, and a parse that never
// throws.
//
// Dump writes:
// - objects with their members in stored order, no white space anywhere;
// - null, true, false; integers in decimal;
// - floating values as the shortest text that reads back to the same value,
//   with ".0" on whole values; a value that is exactly a float is written as
//   that float's shortest text (0.1f gives "0.1"), so float members of records
//   do not show double noise; non-finite values, which JSON cannot hold, are
//   written as null;
// - strings escaped as: \" and \\; \b \t \n \f \r; every other character
//   U+0000..U+001F and U+0085, U+2028, U+2029 as \u and four lower-case hex
//   digits; everything else raw UTF-8. Bytes that are not valid UTF-8 are
//   read as U+FFFD (one per maximal invalid sequence) and written raw;
// - binary values (never made by the game) as arrays of byte numbers.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/text_buffer.h"

namespace engine::json {

std::string Dump(const nlohmann::ordered_json& value);

// The escaped form of a string, without the surrounding quotes.
std::string EscapeString(std::string_view text);
// Appends `"` + escaped text + `"`.
void AppendQuoted(std::string& out, std::string_view text);
// The same, in one pass over the text, into a kept buffer (the save
// store's member texts): no count of the escapes first, no room filled
// before it is written.
void AppendQuoted(TextBuffer& out, std::string_view text);

struct ParseResult {
    bool ok = false;
    nlohmann::ordered_json value;  // null when !ok
    std::string error;             // the parser's message when !ok

    explicit operator bool() const { return ok; }
};

// The deepest nesting of arrays and objects that Parse takes.
inline constexpr std::size_t kMaxParseDepth = 256;

// How deep the arrays and objects of a JSON text nest (brackets inside
// strings do not count); one pass over the text, no parse.
std::size_t NestingDepth(std::string_view text);

// Parses one JSON text (surrounding white space allowed). Never throws; a
// syntax error, invalid UTF-8, trailing text or nesting deeper than
// kMaxParseDepth gives ok == false and the parser's message.
ParseResult Parse(std::string_view text);

}  // namespace engine::json
