#pragma once
// LanguageId: the languages the game can be shown in, numbered like the
// engine's system languages (engine::SystemLanguage). There is no member 40:
// the system's simplified Chinese counts as Chinese (6). The member names are
// the ids written in the language table "Config/language"; the saved user
// setting stores the number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VyrGame {

enum class LanguageId : std::int32_t {
    None = -1,
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The member name ("English", "None"); the number as text for a value that
// names no member.
std::string LanguageIdName(LanguageId id);
// The member of an exact member name; none for anything else (numbers
// included: the language table names languages, it does not number them).
std::optional<LanguageId> LanguageIdFromName(std::string_view name);
// True for the values that name a member.
bool IsDefinedLanguageId(LanguageId id);
// The language's fontconfig language code ("en", "zh-cn", "ar"); "" for
// None, Unknown and undefined values.
std::string LanguageCode(LanguageId id);

}  // namespace VyrGame
