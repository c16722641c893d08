/*
 * Turns a laid-out label into coloured runs in two passes. The first walks the source text,
 * follows its tags and notes a colour for each visible character under its UTF-16 index. The
 * second walks the layout's characters, looks up each colour by sourceIndex and joins neighbours
 * of equal colour on a line. Both passes must count the source alike, tags included, or colours
 * land on the wrong characters.
 */
#include "engine/render/sdl_label_runs.h"

#include <algorithm>

#include "engine/core/ascii_text.h"
#include "engine/text/utf.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

std::string_view Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    // Both ends must carry the same quote mark; the size check keeps a lone quote from being taken
    // as its own partner.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v.remove_prefix(1);
        v.remove_suffix(1);
    }
    return v;
}

// The alpha of "#AA" (alpha tags).
bool ParseAlpha(std::string_view value, float& out) {
    value = Unquote(value);
    if (value.size() != 3 || value[0] != '#') return false;
    const int hi = AsciiHexDigit(value[1]);
    const int lo = AsciiHexDigit(value[2]);
    if (hi < 0 || lo < 0) return false;
    // "#80" gives 8 * 16 + 0 = 128, so 128 / 255, about 0.5.
    out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}

struct Tag {
    bool closing = false;
    std::string name;  // lower case; empty for "</>"
    // A view into the label's source, valid only as long as that text.
    std::string_view value;
};

// The tag text between '<' and '>' (already known to be a tag).
Tag ReadTag(std::string_view inner) {
    Tag tag;
    if (!inner.empty() && inner.front() == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    // The name ends at the first '=' or space. Only '=' directly after the name gives a value;
    // without either, the whole text is the name.
    std::size_t cut = inner.find_first_of("= ");
    tag.name = Lower(inner.substr(0, cut));
    if (cut != std::string_view::npos && inner[cut] == '=') tag.value = inner.substr(cut + 1);
    return tag;
}

}  // namespace

bool SdlLabelRuns::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        for (char c : hex)
            if (AsciiHexDigit(c) < 0) return false;
        auto pair = [&](std::size_t i) {
            return static_cast<float>(AsciiHexDigit(hex[i]) * 16 + AsciiHexDigit(hex[i + 1])) / 255.0f;
        };
        // One digit stands for itself doubled, and d * 16 + d is d * 17: F gives 255 and 8 gives
        // 136.
        auto single = [&](std::size_t i) { return static_cast<float>(AsciiHexDigit(hex[i]) * 17) / 255.0f; };
        switch (hex.size()) {
            case 3: out = Color(single(0), single(1), single(2), 1.0f); return true;
            case 4: out = Color(single(0), single(1), single(2), single(3)); return true;
            case 6: out = Color(pair(0), pair(2), pair(4), 1.0f); return true;
            case 8: out = Color(pair(0), pair(2), pair(4), pair(6)); return true;
            default: return false;
        }
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::black()},           {"blue", Color::blue()},
        {"clear", Color::clear()},           {"cyan", Color::cyan()},
        {"gray", Color::gray()},             {"grey", Color::gray()},
        {"green", Color::green()},           {"magenta", Color::magenta()},
        {"orange", Color(1.0f, 0.5f, 0.0f)}, {"purple", Color(0.5f, 0.0f, 0.5f)},
        {"red", Color::red()},               {"white", Color::white()},
        {"yellow", Color::yellow()},
    };
    // Names match in any ASCII case, but only as a whole: "Blue" is found, "reddish" is not.
    const std::string name = Lower(value);
    for (const Named& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<std::vector<SdlTextRun>> SdlLabelRuns::Build(std::string_view source, TagSet tags,
                                                         const TextLayoutResult& layout, const Color& base,
                                                         int maxVisible) {
    // The colour of every visible character, by its UTF-16 index in the source.
    std::vector<Color> colourAt(static_cast<std::size_t>(std::max(0, layout.sourceLength)) + 1, base);
    if (tags != TagSet::None) {
        std::vector<Color> colours;  // open colour tags
        std::vector<float> alphas;   // open alpha tags
        std::vector<std::string> open;
        // Only the innermost tag of each kind counts; outer alphas are not multiplied in. With a
        // base alpha of 0.5, a colour ending in 80 draws at 0.5 * 128 / 255, about 0.25.
        auto current = [&] {
            Color c = base;
            if (!colours.empty()) c = Color(colours.back().r, colours.back().g, colours.back().b, base.a * colours.back().a);
            if (!alphas.empty()) c.a *= alphas.back();
            return c;
        };
        // A closing tag with nothing open to match finds its stack empty and changes nothing.
        auto close = [&](const std::string& name) {
            if (name == "color" && !colours.empty()) colours.pop_back();
            if (name == "alpha" && !alphas.empty()) alphas.pop_back();
        };
        int index16 = 0;
        for (std::size_t p = 0; p < source.size();) {
            std::size_t end = 0;
            if (source[p] == '<' && TextLayout::MatchTag(source, p, tags, end)) {
                // `end` is one past the '>', so the inner text is two shorter than the tag: "<b>"
                // at 0 ends at 3 and leaves one character.
                const Tag tag = ReadTag(source.substr(p + 1, end - p - 2));
                if (tag.closing) {
                    std::string name = tag.name;
                    // "</>" takes the name of the innermost open tag and then closes like a named
                    // one.
                    if (name.empty() && !open.empty()) name = open.back();
                    auto it = std::find(open.rbegin(), open.rend(), name);
                    // Converts the reverse iterator to a forward one on the same element. With
                    // color and b open, "</color>" removes entry 0 and leaves b open.
                    if (it != open.rend()) open.erase(std::next(it).base());
                    close(name);
                } else {
                    // A value that is no colour keeps the enclosing one, so
                    // its closing tag still restores the right colour.
                    if (tag.name == "color") {
                        Color c;
                        if (!ParseColor(tag.value, c))
                            c = colours.empty() ? Color(base.r, base.g, base.b, 1.0f) : colours.back();
                        colours.push_back(c);
                    } else if (tag.name == "alpha") {
                        float a = 1.0f;
                        if (!ParseAlpha(tag.value, a)) a = alphas.empty() ? 1.0f : alphas.back();
                        alphas.push_back(a);
                    }
                    // Tags without effect on colour are recorded as well, so that "</>" after
                    // "<b>" closes b and not the colour around it.
                    open.push_back(tag.name);
                }
                // Tag text draws nothing but still takes up source indexes: "<b>" moves the index
                // on by 3.
                for (std::size_t q = p; q < end;) index16 += utf::DecodeUtf8(source, q) > 0xFFFF ? 2 : 1;
                p = end;
                continue;
            }
            const char32_t cp = utf::DecodeUtf8(source, p);
            if (index16 >= 0 && static_cast<std::size_t>(index16) < colourAt.size())
                colourAt[static_cast<std::size_t>(index16)] = current();
            // Code points above 0xFFFF take two UTF-16 units.
            index16 += cp > 0xFFFF ? 2 : 1;
        }
    }

    std::vector<std::vector<SdlTextRun>> lines(layout.lines.size());
    int index = 0;
    for (const LaidCharacter& ch : layout.characters) {
        // Counts each laid character, line breaks included, before the checks below can skip it.
        if (maxVisible >= 0 && index >= maxVisible) break;
        ++index;
        if (ch.line < 0 || ch.line >= static_cast<int>(lines.size())) continue;
        if (ch.cp == U'\n' || ch.cp == U'\r') continue;
        const std::size_t at = static_cast<std::size_t>(std::max(0, ch.sourceIndex));
        // An index past the end of the table falls back to the label's own colour.
        const Color& colour = at < colourAt.size() ? colourAt[at] : base;
        std::vector<SdlTextRun>& runs = lines[static_cast<std::size_t>(ch.line)];
        // Colours are compared by value, so text under different tags of equal colour stays in one
        // run.
        if (runs.empty() || runs.back().color != colour) runs.push_back({std::string(), colour});
        utf::AppendUtf8(runs.back().text, ch.cp);
    }
    for (std::vector<SdlTextRun>& runs : lines) {
        // Trailing spaces may span runs: a run left empty is removed and the one before it is
        // trimmed in turn. A line may end up with no runs but keeps its place, so line numbers
        // still match the layout.
        while (!runs.empty()) {
            std::string& text = runs.back().text;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (!text.empty()) break;
            runs.pop_back();
        }
    }
    return lines;
}

}  // namespace engine
