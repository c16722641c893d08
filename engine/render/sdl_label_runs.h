#pragma once
// SdlLabelRuns: a laid-out label's lines as runs of text of one colour, the
// pieces the scene renderer draws one after the other.
//
// Colours come from the label's rich tags, for the tag set the label
// understands: "<color=...>" until its "</color>" (nested tags restore the
// enclosing colour), "<alpha=#AA>" (mesh labels) until "</alpha>", and for
// mesh labels "</>" closing the innermost tag. A tag colour replaces the
// label's red, green and blue; its alpha multiplies the label's drawn alpha
// (which carries the group alpha). Other tags take no part here.
//
// Each line holds the visible characters the layout put on it (line breaks
// left out, trailing spaces dropped), up to `maxVisible` characters of the
// whole text when that is not negative.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/text/text_layout.h"

namespace engine {

struct SdlTextRun {
    std::string text;  // UTF-8
    Color color;
};

class SdlLabelRuns {
  public:
    static std::vector<std::vector<SdlTextRun>> Build(std::string_view source, TagSet tags,
                                                      const TextLayoutResult& layout, const Color& base,
                                                      int maxVisible = -1);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the colour names
    // (black, blue, clear, cyan, gray/grey, green, magenta, orange, purple,
    // red, white, yellow), optionally in quotes; false when it is none.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
