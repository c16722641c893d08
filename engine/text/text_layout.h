#pragma once
// TextLayout: lines and character positions of a label's text with the
// headless metrics (headless_metrics.h).
//
// Rich text: with richText on, the tags of the label kind take no width and
// no character index; any other "<...>" is literal text.
//   Legacy UI labels: b, i, size, color.
//   Mesh labels: b, i, u, s, color, size, alpha, align, font, material,
//   sprite, cspace, voffset, mark, link.
// A tag is "<name>", "<name=value>", "<name value...>" or "</name>" (and
// "</>" for mesh labels' closing of the innermost tag). `size` scales the
// advances of the characters inside: "<size=40>" absolute, and for mesh
// labels "<size=150%>", "<size=+10>", "<size=-10>" too; "</size>" restores
// the enclosing size. `cspace` adds spacing in the same units.
//
// Wrapping (greedy), when wrapping is on and the width is positive:
//   - a line may break after a space (the space hangs at the line end and
//     does not count towards the fit), and before or after a wide character;
//   - "\n" always ends a line (it belongs to the line it ends; a trailing
//     "\n" gives an empty last line);
//   - a run that fits nowhere breaks before the character that overflows
//     (at least one character stays on a line);
//   - never inside a tag: tags between two characters stay with the line of
//     the character before them, so every line starts at a character.
//
// Indices: source indices are UTF-16 units of the source text, tags
// included; character indices count the visible characters (code points
// outside tags, spaces and line breaks included) from 0.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

enum class TagSet { None = 0, Legacy = 1, Mesh = 2 };

struct TextLayoutSettings {
    float size = 14.0f;
    // UI labels: line height multiplier; mesh labels: extra spacing in
    // hundredths of an em.
    float lineSpacing = 1.0f;
    bool meshLineHeight = false;
    // Added to every advance, in hundredths of an em (mesh labels).
    float characterSpacing = 0.0f;
    // Which rich tags are understood (None: all text literal).
    TagSet tags = TagSet::None;
    bool wrap = true;
    // Wrapping width; 0 or less: no wrapping.
    float width = 0.0f;
};

struct LaidCharacter {
    char32_t cp = 0;
    int sourceIndex = 0;  // UTF-16 unit index in the source
    int line = 0;
    float x = 0.0f;        // from the line's start (before alignment)
    float advance = 0.0f;  // spacing included
    float size = 0.0f;     // effective size (after size tags)
};

struct LaidLine {
    int firstSourceIndex = 0;  // source index of the line's first character
    int endSourceIndex = 0;    // source index just past the line (next line's start)
    int firstCharacter = 0;    // character index of the first character
    int lastCharacter = -1;    // of the last character (first - 1 when empty)
    float width = 0.0f;        // without hanging spaces and the line break
    float height = 0.0f;       // line height (largest size on the line)
    float maxSize = 0.0f;      // largest effective size on the line
};

struct TextLayoutResult {
    std::vector<LaidCharacter> characters;
    std::vector<LaidLine> lines;  // at least one (an empty text has one empty line)
    float width = 0.0f;           // widest line
    float height = 0.0f;          // sum of line heights
    int sourceLength = 0;         // UTF-16 units of the source
    int characterCount() const { return static_cast<int>(characters.size()); }
};

class TextLayout {
  public:
    static TextLayoutResult Layout(std::string_view utf8, const TextLayoutSettings& settings);
    // Widest line with wrapping off.
    static float PreferredWidth(std::string_view utf8, const TextLayoutSettings& settings);
    // Height of the lines at settings.width.
    static float PreferredHeight(std::string_view utf8, const TextLayoutSettings& settings);
    // The text with every recognised tag removed (what is shown).
    static std::string StripTags(std::string_view utf8, TagSet tags);
    // True when the text at `pos` (a byte offset at '<') starts a tag of the
    // set; `end` is set past its '>'.
    static bool MatchTag(std::string_view utf8, std::size_t pos, TagSet tags, std::size_t& end);
};

}  // namespace engine
