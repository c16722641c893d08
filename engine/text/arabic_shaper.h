#pragma once
// Arabic shaping for labels that draw right to left (with FriBidi).
//
// Shape(input) gives the logical display string L:
//   - Arabic letters become their presentation forms by joining position,
//     with the lam-alef ligatures (the alef's place is dropped);
//   - rich-text tags ("<" up to the first ">" after it) are copied untouched
//     and do not break the joining of the letters around them;
//   - each run of left-to-right characters (digits, Latin letters, and the
//     separators and spaces between two of them) is reversed, so a label that
//     places the string from its right edge leftwards shows the run in
//     reading order.
// Fix(input) is the code-point reversal of L (the form the label reverses
// back before storing it).
//
// Options: `tags` off treats tags as text, `digits` off keeps the runs as
// they are. `persian` is accepted for the callers' form; FriBidi shapes
// Persian letters by their own Unicode forms either way.

#include <string>
#include <string_view>

namespace engine {

struct ArabicFixOptions {
    bool persian = false;
    bool tags = true;
    bool digits = true;
};

class ArabicShaper {
  public:
    static std::string Shape(std::string_view input, const ArabicFixOptions& options = {});
    static std::string Fix(std::string_view input, const ArabicFixOptions& options = {});
    // The text with its code points in reverse order.
    static std::string ReverseCodePoints(std::string_view text);
};

}  // namespace engine
