/*
 * Turns UTF-8 label text with rich tags into lines of positioned characters. Scan first consumes
 * the tags and gives each visible character its source index, size and advance; Layout then
 * chooses line ranges over that list, and a second pass fills in positions, widths and heights.
 * Tags are gone before wrapping starts, so a break cannot fall inside one. StripTags and MatchTag
 * go through the same parser as Scan, which keeps them agreed on what counts as a tag. The
 * preferred sizes each run a full layout.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/ascii_text.h"
#include "engine/text/headless_metrics.h"
#include "engine/text/utf.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kLegacyTags = {"b", "i", "size", "color"};
constexpr std::array<std::string_view, 15> kMeshTags = {"b",     "i",     "u",        "s",      "color",
                                                         "size",  "alpha", "align",    "font",   "material",
                                                         "sprite", "cspace", "voffset", "mark", "link"};

// The views point into the parsed text and are valid only while it lives. A closing tag with an
// empty name stands for "</>".
struct ParsedTag {
    bool closing = false;
    std::string_view name;
    std::string_view value;  // after '=' (quotes kept off), or ""
};

// Parses the tag starting at utf8[pos] == '<'. False when it is no tag of
// the set.
bool ParseTag(std::string_view s, std::size_t pos, TagSet tags, std::size_t& end, ParsedTag& tag) {
    if (tags == TagSet::None || pos >= s.size() || s[pos] != '<') return false;
    const std::size_t close = s.find('>', pos + 1);
    if (close == std::string_view::npos) return false;
    std::string_view inner = s.substr(pos + 1, close - pos - 1);
    // In "<b <i>" the first '<' is literal text, and "<i>" is still found when the caller reaches
    // it.
    if (inner.find('<') != std::string_view::npos) return false;
    // A parse that fails after this point can leave `tag` partly filled; `end` is written only on
    // success.
    tag = {};
    if (!inner.empty() && inner[0] == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
        if (inner.empty()) {
            // "</>" closes the innermost tag of mesh labels.
            if (tags != TagSet::Mesh) return false;
            end = close + 1;
            return true;
        }
    }
    std::size_t nameEnd = 0;
    while (nameEnd < inner.size() && inner[nameEnd] != '=' && inner[nameEnd] != ' ') ++nameEnd;
    tag.name = inner.substr(0, nameEnd);
    if (tag.name.empty()) return false;
    bool known = false;
    if (tags == TagSet::Legacy) {
        // Legacy labels know their four tags in lower case only.
        for (auto n : kLegacyTags) known = known || tag.name == n;
    } else {
        for (auto n : kMeshTags) known = known || engine::EqualsIgnoreAsciiCase(tag.name, n);
    }
    if (!known) return false;
    if (nameEnd < inner.size()) {
        // A closing tag takes nothing after its name, so "</b >" stays literal.
        if (tag.closing) return false;
        std::string_view rest = inner.substr(nameEnd);
        if (rest[0] == '=') {
            rest.remove_prefix(1);
            // The length check stops a lone quote from matching itself as both the opening and the
            // closing one.
            if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') && rest.back() == rest.front())
                rest = rest.substr(1, rest.size() - 2);
            tag.value = rest;
        } else if (tags == TagSet::Legacy) {
            return false;  // legacy tags take "=value" only
        }
    }
    if (tags == TagSet::Legacy && !tag.closing && (tag.name == "size" || tag.name == "color") && tag.value.empty())
        return false;
    end = close + 1;
    return true;
}

// The whole value must be a number. On "12px" `out` may already hold 12 when false is returned, so
// callers must ignore it then. The '+' is removed because from_chars does not accept one.
bool ParseFloat(std::string_view v, float& out) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return false;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

// Size a "<size=...>" value gives inside text of size `current`.
float SizeFromValue(std::string_view v, float current, float base, TagSet tags) {
    float f = 0.0f;
    if (tags == TagSet::Legacy) return ParseFloat(v, f) ? f : current;
    // Percent and em count from the label's own size, not the enclosing tag's: with base 10,
    // "150%" and "1.5em" both give 15 even inside "<size=20>".
    if (!v.empty() && v.back() == '%') {
        return ParseFloat(v.substr(0, v.size() - 1), f) ? base * f / 100.0f : current;
    }
    if (v.size() >= 2 && v.substr(v.size() - 2) == "em") {
        return ParseFloat(v.substr(0, v.size() - 2), f) ? base * f : current;
    }
    // A sign makes the value relative to the enclosing size: inside 20, "+10" gives 30 and "-5"
    // gives 15.
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        const bool minus = v.front() == '-';
        if (!ParseFloat(v.substr(1), f)) return current;
        return minus ? current - f : current + f;
    }
    return ParseFloat(v, f) ? f : current;
}

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t'; }

struct Char {
    char32_t cp;
    int source;
    float size;
    float advance;
};

// The visible characters with their sizes and advances.
std::vector<Char> Scan(std::string_view s, const TextLayoutSettings& st, int& sourceLength) {
    std::vector<Char> out;
    out.reserve(s.size());
    // The label's own values sit at the bottom of both stacks and are never popped, so back() is
    // always valid and a stray "</size>" changes nothing.
    std::vector<float> sizes{st.size};
    std::vector<float> spacings{st.characterSpacing};
    std::vector<std::string> open;  // innermost last, for "</>"
    int source = 0;
    std::size_t p = 0;
    while (p < s.size()) {
        if (s[p] == '<') {
            std::size_t end = 0;
            ParsedTag tag;
            if (ParseTag(s, p, st.tags, end, tag)) {
                std::string name(tag.name);
                for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (tag.closing) {
                    if (name.empty() && !open.empty()) name = open.back();
                    if (name == "size" && sizes.size() > 1) sizes.pop_back();
                    if (name == "cspace" && spacings.size() > 1) spacings.pop_back();
                    // Removes the innermost entry of that name, which need not be the last: after
                    // "<b><i></b>" the "i" is still open for a later "</>".
                    auto it = std::find(open.rbegin(), open.rend(), name);
                    if (it != open.rend()) open.erase(std::next(it).base());
                } else {
                    // A bad value pushes the current size again, so that its "</size>" has an
                    // entry of its own to pop.
                    if (name == "size") sizes.push_back(SizeFromValue(tag.value, sizes.back(), st.size, st.tags));
                    if (name == "cspace") {
                        float f = 0.0f;
                        spacings.push_back(ParseFloat(tag.value, f) ? st.characterSpacing + f : spacings.back());
                    }
                    open.push_back(name);
                }
                // Tags take up source units but no character index: in "<b>a" the 'a' is character
                // 0 at source 3.
                source += static_cast<int>(utf::Utf16Length(s.substr(p, end - p)));
                p = end;
                continue;
            }
        }
        const char32_t cp = utf::DecodeUtf8(s, p);
        // Relative sizes can drop below zero, as "<size=-30>" does in text of size 10.
        const float size = std::max(0.0f, sizes.back());
        float adv = HeadlessMetrics::Advance(cp, size);
        // Zero-width characters get no spacing, because Layout recognises them by an advance of
        // exactly 0.
        if (adv > 0.0f) adv += spacings.back() * size / 100.0f;
        out.push_back({cp, source, size, adv});
        source += utf::Utf16Length(cp);
    }
    sourceLength = source;
    return out;
}

float LineHeightFor(float size, const TextLayoutSettings& st) {
    return st.meshLineHeight ? HeadlessMetrics::MeshLineHeight(size, st.lineSpacing)
                             : HeadlessMetrics::UiLineHeight(size, st.lineSpacing);
}

}  // namespace

bool TextLayout::MatchTag(std::string_view utf8, std::size_t pos, TagSet tags, std::size_t& end) {
    ParsedTag tag;
    return ParseTag(utf8, pos, tags, end, tag);
}

std::string TextLayout::StripTags(std::string_view utf8, TagSet tags) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t p = 0;
    while (p < utf8.size()) {
        std::size_t end = 0;
        if (utf8[p] == '<' && MatchTag(utf8, p, tags, end)) {
            p = end;
            continue;
        }
        // Copying byte by byte is enough: '<' never occurs inside a multi-byte UTF-8 sequence.
        out.push_back(utf8[p]);
        ++p;
    }
    return out;
}

TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextLayoutSettings& st) {
    TextLayoutResult r;
    const std::vector<Char> ch = Scan(utf8, st, r.sourceLength);
    const int n = static_cast<int>(ch.size());
    const bool wrapping = st.wrap && st.width > 0.0f;
    // The small tolerance keeps rounding in the summed advances from breaking a line that fits
    // exactly.
    const float limit = st.width + 1e-3f;

    // Lines as [first, last] character ranges.
    struct Span {
        int first;
        int last;
    };
    std::vector<Span> spans;
    int start = 0;
    int i = 0;
    float width = 0.0f;   // advances from start to i, trailing spaces included
    int lastBreak = -1;   // character that would start the next line
    // Moves i back to the new line's start, so characters already measured past the break are
    // measured again there.
    auto endLine = [&](int last, int next) {
        spans.push_back({start, last});
        start = next;
        i = next;
        width = 0.0f;
        lastBreak = -1;
    };
    while (i < n) {
        const Char& c = ch[i];
        // Must come before the zero-advance test, since a line break also has advance 0. The same
        // holds for the tab in the space test below.
        if (c.cp == U'\n') {
            endLine(i, i + 1);
            continue;
        }
        if (IsSpace(c.cp)) {
            width += c.advance;  // hangs: never forces a break
            lastBreak = i + 1;
            ++i;
            continue;
        }
        if (c.advance == 0.0f) {
            // Zero-width characters stay with the character before them.
            if (lastBreak == i) lastBreak = i + 1;
            ++i;
            continue;
        }
        const bool wide = HeadlessMetrics::IsWide(c.cp);
        if (wrapping) {
            if (wide && i > start) lastBreak = i;
            // Without i > start, a character wider than the limit would end empty lines forever.
            if (width + c.advance > limit && i > start) {
                // "a bcdefgh" at width 15, size 10: 'c' (3) overflows and the line breaks at 2,
                // after the space. On the next line 'e' (5) overflows with no break noted, so the
                // run is cut right there.
                const int at = lastBreak > start ? lastBreak : i;
                endLine(at - 1, at);
                continue;
            }
        }
        width += c.advance;
        if (wide) lastBreak = i + 1;
        ++i;
    }
    // Always pushed, so empty text yields the range 0 to -1. Only this last range can be empty.
    spans.push_back({start, n - 1});  // the last line (empty after a final "\n")

    r.characters.reserve(ch.size());
    float prevSize = st.size;
    for (std::size_t li = 0; li < spans.size(); ++li) {
        const Span& sp = spans[li];
        LaidLine line;
        line.firstCharacter = sp.first;
        line.lastCharacter = sp.last;
        line.firstSourceIndex = sp.first < n ? ch[sp.first].source : r.sourceLength;
        float x = 0.0f;
        float content = 0.0f;
        float maxSize = 0.0f;
        for (int k = sp.first; k <= sp.last; ++k) {
            const Char& c = ch[k];
            r.characters.push_back({c.cp, c.source, static_cast<int>(li), x, c.advance, c.size});
            x += c.advance;
            // Spaces move x but not the width until something follows them: "ab " at size 10 ends
            // with x 15 and width 10.
            if (!IsSpace(c.cp) && c.cp != U'\n') content = x;
            maxSize = std::max(maxSize, c.size);
        }
        if (sp.last < sp.first) maxSize = prevSize;  // an empty line keeps the size before it
        // The line break's own size carries over: after "<size=20>a\n</size>" the empty line is
        // still laid out at 20.
        prevSize = sp.last >= sp.first ? ch[sp.last].size : prevSize;
        line.width = content;
        line.maxSize = maxSize;
        line.height = LineHeightFor(maxSize, st);
        r.width = std::max(r.width, content);
        r.height += line.height;
        r.lines.push_back(line);
    }
    // Needs the next line's start, hence a separate loop. Tags between two lines thereby fall to
    // the earlier one.
    for (std::size_t li = 0; li < r.lines.size(); ++li)
        r.lines[li].endSourceIndex = li + 1 < r.lines.size() ? r.lines[li + 1].firstSourceIndex : r.sourceLength;
    return r;
}

float TextLayout::PreferredWidth(std::string_view utf8, const TextLayoutSettings& settings) {
    TextLayoutSettings st = settings;
    st.wrap = false;
    return Layout(utf8, st).width;
}

float TextLayout::PreferredHeight(std::string_view utf8, const TextLayoutSettings& settings) {
    return Layout(utf8, settings).height;
}

}  // namespace engine
