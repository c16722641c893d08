/*
 * Converts table cell text to numbers, flags, lists and composite values and back, and builds the
 * editor's dropdown choices from tables and enums. Lists split by "#" or ";" go through SplitEx,
 * which hides brace groups and quoted spans behind placeholders before it cuts, so separators
 * inside them do not count; "$" lists are cut without such protection. In the other direction
 * ValueListToText puts braces round a value that would split at ";", so that it reads back as one.
 * Text that is no number becomes 0, and a null table or enum gives a list with no real choices.
 */
#include "framework_data/config/config_util.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/any.h"
#include "framework_data/config/base_key_data.h"
#include "framework_data/config/config_editor_item.h"
#include "framework_data/config/i_config.h"
#include "framework_data/config/invariant_number.h"
#include "framework_data/config/localized_text_source.h"

namespace VyrGame {

namespace detail {

// Shortest digits that read back as the same double, with a capital exponent mark: 1e21 gives
// "1E+21". The result fits the buffer easily, so the error code is not looked at.
std::string DoubleText(double value) {
    // Also catches -0.0, which would come out as "-0".
    if (value == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    if (text == "inf") return "Infinity";
    if (text == "-inf") return "-Infinity";
    if (text == "nan" || text == "-nan") return "NaN";
    return text;
}

// The registered name when there is one, otherwise the number, so an unregistered type or an
// unnamed value still gives text.
std::string EnumMemberText(std::type_index type, std::int64_t value) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type)) {
        std::string_view name = info->EnumName(value);
        if (!name.empty()) return std::string(name);
    }
    return engine::json::IntToText(value);
}

std::string KeyDataElementText(const BaseKeyData* keyData) {
    return keyData == nullptr ? std::string() : keyData->GetTableStringData(ParserType::normal, true);
}

}  // namespace detail

namespace {

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += separator;
        text += items[i];
    }
    return text;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // Empty text is found at every position, so with an empty replacement the loop below would
    // never move on.
    if (what.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        pos += with.size();
    }
}

// Half-open range: begin is in the match, end is one past it, and equal values mean an empty
// match.
struct Span {
    std::size_t begin;
    std::size_t end;
};

std::size_t LineEnd(std::string_view text, std::size_t from) {
    std::size_t end = text.find('\n', from);
    return end == std::string_view::npos ? text.size() : end;
}

// The first match at or after `from` of "(?<=M).*(?=M)": text that follows
// an M and runs, within one line, up to the last M of that line. The M
// before the match may lie before `from`.
std::optional<Span> FindBetweenMarks(std::string_view text, std::string_view mark, std::size_t from) {
    // Steps back by one mark, so that a mark ending exactly at from can still open a match.
    std::size_t search = from >= mark.size() ? from - mark.size() : 0;
    for (std::size_t at = text.find(mark, search); at != std::string_view::npos; at = text.find(mark, at + 1)) {
        const std::size_t begin = at + mark.size();
        if (begin < from) continue;
        const std::size_t lineEnd = LineEnd(text, begin);
        // Without room for a closing mark on this line, the subtraction below would reach back
        // before begin.
        if (lineEnd - begin < mark.size()) continue;
        const std::size_t last = text.rfind(mark, lineEnd - mark.size());
        if (last != std::string_view::npos && last >= begin) return Span{begin, last};
    }
    return std::nullopt;
}

// The first match at or after `from` of "\".*\"": from a double quote to the
// last double quote of its line.
std::optional<Span> FindQuotedSpan(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find('"', from); at != std::string_view::npos; at = text.find('"', at + 1)) {
        const std::size_t lineEnd = LineEnd(text, at + 1);
        // lineEnd is at least at + 1, so the search starts no earlier than the opening quote and
        // finds at least that one; only a later quote makes a span.
        const std::size_t last = text.rfind('"', lineEnd - 1);
        if (last != std::string_view::npos && last > at) return Span{at, last + 1};
    }
    return std::nullopt;
}

// Every match of a finder replaced, left to right; after an empty match the
// search goes on one character later.
template <class Finder>
std::string ReplaceMatches(std::string_view text, std::string_view replacement, Finder find) {
    std::string result;
    std::size_t copied = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::optional<Span> match = find(text, from);
        if (!match) break;
        result.append(text.substr(copied, match->begin - copied));
        result.append(replacement);
        copied = match->end;
        // An empty match ends where it began and would be found again for ever; copied stays
        // behind, so the skipped character still reaches the result.
        from = match->end == match->begin ? match->end + 1 : match->end;
    }
    result.append(text.substr(copied));
    return result;
}

std::string Digits(int n) { return engine::json::IntToText(n); }

}  // namespace

int ConfigUtil::ToInt(std::string_view value) { return InvariantNumber::ParseInt(value).value_or(0); }

float ConfigUtil::ToFloat(std::string_view value) { return InvariantNumber::ParseFloat(value).value_or(0.0f); }

// Only empty text, "0" and "false" in any letter case are false; "00", "no" and a single space are
// true.
bool ConfigUtil::ToBool(std::string_view value) {
    if (value.empty() || value == "0") return false;
    if (value.size() == 5) {
        static constexpr char kFalse[] = "false";
        bool isFalse = true;
        for (std::size_t i = 0; i < 5 && isFalse; ++i) {
            char c = value[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            isFalse = c == kFalse[i];
        }
        if (isFalse) return false;
    }
    return true;
}

std::vector<std::string> ConfigUtil::Parser2Array(std::string_view text) { return SplitEx(text, ';', true); }

std::vector<int> ConfigUtil::Parser2IntList(std::string_view text) {
    std::vector<int> result;
    for (const std::string& item : Parser2Array(text)) result.push_back(ToInt(item));
    return result;
}

std::string ConfigUtil::Array2Text(const std::vector<std::string>& arr) { return Join(arr, ";"); }

engine::Vector3 ConfigUtil::Parser2Vector3(std::string_view text) {
    const std::vector<std::string> items = ParserValueList(text);
    // One value is not enough for a vector: "5" gives the default one, "1#2" gives (1, 2, 0).
    if (items.size() < 2) return engine::Vector3();
    return engine::Vector3(ToFloat(items[0]), ToFloat(items[1]), items.size() > 2 ? ToFloat(items[2]) : 0.0f);
}

std::vector<std::string> ConfigUtil::ParserValueList(std::string_view text) {
    if (text.empty()) return {};
    // Empty values are kept, since fields are read by position: "a##b" has b at index 2.
    return SplitEx(text, '#', false);
}

// Unlike the "#" form, empty text gives one empty value, not an empty list, and braces or quotes
// do not protect a "$".
std::vector<std::string> ConfigUtil::ParserSubValueList(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find('$', start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> ConfigUtil::ParserValueList(std::string_view text, ParserType parserType) {
    switch (parserType) {
        case ParserType::subValue:
            return ParserSubValueList(text);
        case ParserType::normal:
            return ParserValueList(text);
        case ParserType::normalSub:
            break;
    }
    return {};
}

std::string ConfigUtil::ValueListToText(std::vector<std::string>& valueList, bool /*nesting*/) {
    for (std::string& element : valueList) {
        // The elements are changed in place in the caller's list. "5;6" becomes "{5;6}"; "{b;c}"
        // already counts as one part and gets no second pair.
        if (SplitEx(element, ';', false).size() > 1) element = "{" + element + "}";
    }
    return Join(valueList, "#");
}

std::string ConfigUtil::SubValueListToText(const std::vector<std::string>& valueList) { return Join(valueList, "$"); }

std::string ConfigUtil::ValueListToText(std::vector<std::string>& valueList, ParserType parserType, bool nesting) {
    switch (parserType) {
        case ParserType::subValue:
            return SubValueListToText(valueList);
        case ParserType::normal:
            return ValueListToText(valueList, nesting);
        case ParserType::normalSub:
            break;
    }
    return {};
}

std::string ConfigUtil::KeyDataToText(const BaseKeyData& keyData, bool nesting) {
    return keyData.GetTableStringData(ParserType::normal, nesting);
}

std::string ConfigUtil::KeyDataToText(const BaseKeyData& keyData, ParserType parserType, bool nesting) {
    return keyData.GetTableStringData(parserType, nesting);
}

std::string ConfigUtil::JoinKeyDataTexts(const std::vector<std::string>& texts, ParserType parserType, bool isChild) {
    std::string_view separator = ";";
    if (parserType == ParserType::subValue) separator = "$";
    else if (parserType == ParserType::normalSub) separator = " ";
    std::string text = Join(texts, separator);
    // Braces keep a child's separators from splitting the text it is put into: "a" and "b" give
    // "{a;b}".
    return isChild ? "{" + text + "}" : text;
}

ValueDropdownList ConfigUtil::GetConfigDropdownItems(IConfig* csvConfig) {
    ValueDropdownList items{{"None", ""}};
    if (csvConfig == nullptr) return items;
    for (const auto& item : csvConfig->EditorItems()) {
        // Caption first, then the id; GetConfigDropdownList gives the same pairs the other way
        // round.
        if (item) items.push_back({item->displayName, item->GetIdValue(csvConfig)});
    }
    return items;
}

std::vector<PopUpDataCollection> ConfigUtil::GetConfigDropdownList(IConfig* csvConfig) {
    std::vector<PopUpDataCollection> list;
    if (csvConfig == nullptr) return list;
    for (const auto& item : csvConfig->EditorItems()) {
        if (item) list.push_back({item->GetIdValue(csvConfig), item->displayName});
    }
    return list;
}

ValueDropdownList ConfigUtil::GetStringEnumDropdownItems(const engine::TypeInfo* enumType) {
    ValueDropdownList items{{"None", ""}};
    if (enumType == nullptr) return items;
    for (const auto& member : enumType->enumValues) items.push_back({member.name, member.name});
    return items;
}

std::vector<PopUpDataCollection> ConfigUtil::GetStringEnumDropdownList(const engine::TypeInfo* enumType) {
    std::vector<PopUpDataCollection> list;
    if (enumType == nullptr) return list;
    for (const auto& member : enumType->enumValues) list.push_back({member.name, member.name});
    return list;
}

ValueDropdownList ConfigUtil::GetIntEnumDropdownItems(const engine::TypeInfo* enumType) {
    ValueDropdownList items{{"None", ""}};
    if (enumType == nullptr) return items;
    for (const auto& member : enumType->enumValues) {
        const std::string number = engine::json::IntToText(member.value);
        // A member Second with the value 2 shows as "2(Second)" and stands for "2".
        items.push_back({number + "(" + member.name + ")", number});
    }
    return items;
}

std::vector<PopUpDataCollection> ConfigUtil::GetIntEnumDropdownList(const engine::TypeInfo* enumType) {
    std::vector<PopUpDataCollection> list;
    if (enumType == nullptr) return list;
    for (const auto& member : enumType->enumValues) {
        const std::string number = engine::json::IntToText(member.value);
        list.push_back({number, number + "(" + member.name + ")"});
    }
    return list;
}

ValueDropdownList ConfigUtil::LevelDropDownItems() { return {{"", ""}}; }

ValueDropdownList ConfigUtil::TextDropDownItems() { return LocalizedTextSource::GetTextDropdown(); }

// Cuts at separators outside top-level braces and quotes. With "#", "a#{b;c}" is first marked as
// "a#-Brace-0{b;c}-Brace-0", then shortened to "a#-Brace-0Key0-Brace-0", cut in two, and filled in
// again as "a" and "{b;c}". Braces and quotes stay in the results. Empty text gives no parts even
// when empty entries are kept.
std::vector<std::string> ConfigUtil::SplitEx(std::string_view text, char separator, bool removeEmptyEntries) {
    if (text.empty()) return {};

    // 1. Number the top-level brace groups: "{" opening depth 1 becomes
    //    "-Brace-n{", its closing "}" becomes "}-Brace-n".
    std::string work;
    work.reserve(text.size() + 16);
    int depth = 0;
    // Counts opening and closing marks together, so half of it is the same number for both ends of
    // a group: 0 and 1 give group 0, 2 and 3 give group 1.
    int marks = 0;
    for (char c : text) {
        if (c == '{') {
            ++depth;
            if (depth == 1) {
                work += "-Brace-" + Digits(marks / 2) + "{";
                ++marks;
                continue;
            }
        } else if (c == '}') {
            if (depth == 1) {
                work += "}-Brace-" + Digits(marks / 2);
                ++marks;
                --depth;
                continue;
            }
            // Inner braces pass through unmarked; only the depth follows them, so that the outer
            // closing brace is recognised.
            --depth;
        }
        work.push_back(c);
    }

    // 2. Each group's content (braces included) gives way to a placeholder.
    std::vector<std::pair<std::string, std::string>> placeholders;
    for (int i = 0; i < marks / 2; ++i) {
        const std::string mark = "-Brace-" + Digits(i);
        const std::string key = "Key" + Digits(i);
        std::string content;
        if (auto first = FindBetweenMarks(work, mark, 0)) content = work.substr(first->begin, first->end - first->begin);
        work = ReplaceMatches(work, key, [&mark](std::string_view w, std::size_t from) {
            return FindBetweenMarks(w, mark, from);
        });
        ReplaceAll(content, mark, "");
        // The marks stay round the key in the text, so the placeholder to look for later is mark,
        // key, mark.
        placeholders.emplace_back(mark + key + mark, std::move(content));
    }

    // 3. So does the quoted span (every one reads back as the first).
    const std::string quoteKey = "-NotDoubleQuotationRegex-";
    std::string quoted;
    if (auto first = FindQuotedSpan(work, 0)) quoted = work.substr(first->begin, first->end - first->begin);
    work = ReplaceMatches(work, quoteKey, FindQuotedSpan);
    placeholders.emplace_back(quoteKey, std::move(quoted));

    // 4. Split, then put the protected texts back.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The end itself is a valid start, so when empty entries are kept, a last separator is
    // followed by one more part: "a#" gives "a" and "".
    while (start <= work.size()) {
        std::size_t at = work.find(separator, start);
        if (at == std::string::npos) at = work.size();
        std::string part = work.substr(start, at - start);
        // Tested while placeholders still stand in, so "{}" is not an empty entry and stays.
        if (!(removeEmptyEntries && part.empty())) parts.push_back(std::move(part));
        start = at + 1;
    }
    for (std::string& part : parts) {
        for (const auto& [key, content] : placeholders) ReplaceAll(part, key, content);
    }
    return parts;
}

}  // namespace VyrGame

// With these names registered, EnumMemberText gives "normal" rather than a number, and the enum
// dropdowns can list the members.
ENGINE_REFLECT_ENUM(VyrGame::ParserType, "VyrGame.ParserType") {
    t.Value("normal", VyrGame::ParserType::normal);
    t.Value("subValue", VyrGame::ParserType::subValue);
    t.Value("normalSub", VyrGame::ParserType::normalSub);
}
