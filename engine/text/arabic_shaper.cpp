/*
 * Turns UTF-8 text into shaped Arabic for right-to-left labels, working on UTF-32 in between so
 * that one index is one code point. Shape takes the tags out, lets FriBidi join and shape the
 * remaining letters, puts the tags back at their places and then reverses the left-to-right runs
 * between them. Fix is Shape followed by a reversal of the whole result. Nothing is kept between
 * calls.
 */
#include "engine/text/arabic_shaper.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/text/utf.h"

namespace engine {

namespace {

// Marks the code points that belong to a tag: "<" up to the first ">" after
// it, when there is one.
std::vector<bool> TagMask(const std::u32string& text) {
    std::vector<bool> inTag(text.size(), false);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'<') {
            const std::size_t close = text.find(U'>', i);
            // With no ">" left, no later "<" can be closed either, so the rest stays text.
            if (close == std::u32string::npos) break;
            std::fill(inTag.begin() + static_cast<std::ptrdiff_t>(i),
                      inTag.begin() + static_cast<std::ptrdiff_t>(close) + 1, true);
            i = close + 1;
        } else {
            ++i;
        }
    }
    return inTag;
}

bool IsRunCharacter(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_LTR || type == FRIBIDI_TYPE_EN || type == FRIBIDI_TYPE_AN;
}

bool IsRunJoiner(FriBidiCharType type) {
    return type == FRIBIDI_TYPE_ES || type == FRIBIDI_TYPE_ET || type == FRIBIDI_TYPE_CS ||
           type == FRIBIDI_TYPE_WS;
}

// Reverses, in place, each left-to-right run of text[begin, end).
void ReverseRuns(std::u32string& text, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    while (i < end) {
        if (!IsRunCharacter(fribidi_get_bidi_type(text[i]))) {
            ++i;
            continue;
        }
        // The run goes on through joiners only when a run character follows.
        std::size_t last = i;
        // j looks ahead while last holds the final run character seen. In "12, " before an Arabic
        // letter, j passes the comma and the space but last stays on the 2, so only "12" is
        // reversed.
        std::size_t j = i + 1;
        while (j < end) {
            const FriBidiCharType type = fribidi_get_bidi_type(text[j]);
            if (IsRunCharacter(type)) {
                last = j;
            } else if (!IsRunJoiner(type)) {
                break;
            }
            ++j;
        }
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i),
                     text.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        // Resumes after last, not j; trailing joiners are then stepped over one by one and stay
        // where they were.
        i = last + 1;
    }
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view input, const ArabicFixOptions& options) {
    if (input.empty()) return std::string();
    const std::u32string text = utf::Utf8ToUtf32(input);
    const std::vector<bool> inTag = options.tags ? TagMask(text) : std::vector<bool>(text.size(), false);

    // The letters without the tags, shaped as one paragraph so that a tag
    // inside a word does not break its joining.
    std::vector<FriBidiChar> letters;
    letters.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!inTag[i]) letters.push_back(static_cast<FriBidiChar>(text[i]));
    }
    const auto len = static_cast<FriBidiStrIndex>(letters.size());
    // A copy, because shaping rewrites it in place and the loop below compares it with the
    // untouched letters.
    std::vector<FriBidiChar> shaped = letters;
    if (len > 0) {
        std::vector<FriBidiCharType> types(letters.size());
        std::vector<FriBidiLevel> levels(letters.size(), 1);  // the whole text is right to left
        std::vector<FriBidiArabicProp> props(letters.size());
        fribidi_get_bidi_types(letters.data(), len, types.data());
        fribidi_get_joining_types(letters.data(), len, props.data());
        // Joining has to run before shaping: it turns the joining types in props into the
        // positional forms that shaping reads.
        fribidi_join_arabic(types.data(), len, levels.data(), props.data());
        fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), len,
                             props.data(), shaped.data());
    }

    std::u32string out;
    out.reserve(text.size());
    // k counts letters and moves only outside tags. For a letter, "<b>" and a letter, i goes from
    // 0 to 4 while k goes from 0 to 1.
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inTag[i]) {
            out.push_back(text[i]);
            continue;
        }
        const FriBidiChar before = letters[k];
        const FriBidiChar after = shaped[k];
        ++k;
        // A ligature leaves a fill character where its second letter was.
        if (after == FRIBIDI_CHAR_FILL && before != FRIBIDI_CHAR_FILL) continue;
        out.push_back(static_cast<char32_t>(after));
    }

    if (options.digits) {
        std::size_t begin = 0;
        // The mask is built again from the output, since dropped ligature places have shifted the
        // positions.
        std::vector<bool> outTag = options.tags ? TagMask(out) : std::vector<bool>(out.size(), false);
        // i goes one past the end so that the last stretch is reversed too. Inside a tag begin
        // equals i after its first character, which makes the range empty.
        for (std::size_t i = 0; i <= out.size(); ++i) {
            if (i == out.size() || outTag[i]) {
                ReverseRuns(out, begin, i);
                begin = i + 1;
            }
        }
    }
    return utf::Utf32ToUtf8(out);
}

std::string ArabicShaper::Fix(std::string_view input, const ArabicFixOptions& options) {
    return ReverseCodePoints(Shape(input, options));
}

std::string ArabicShaper::ReverseCodePoints(std::string_view text) {
    std::u32string cps = utf::Utf8ToUtf32(text);
    std::reverse(cps.begin(), cps.end());
    return utf::Utf32ToUtf8(cps);
}

}  // namespace engine
