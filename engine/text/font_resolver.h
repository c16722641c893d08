#pragma once
// FontResolver: finds installed font files through fontconfig.
//
//   Resolve("sans:lang=zh-cn")   the best match of a fontconfig pattern
//   ForLanguage("ar")            the best sans font covering a language code
//   ForAsset(asset, "zh-cn")     a font asset's file (under the content root)
//                                or its pattern for the language
//
// A match that does not cover the requested language, or a named family
// (other than the generic sans, serif and monospace) that is not installed,
// counts as missing: the warning "font not found: <pattern>, using <file>"
// is logged and fontconfig's default font is returned with `exact` false.
// When fontconfig finds no font at all the file is empty. Results are
// cached per pattern. Main thread only.

#include <string>
#include <string_view>

namespace engine {

class FontAsset;

struct ResolvedFont {
    std::string file;    // absolute path of the font file ("" when none)
    std::string family;  // family name of the match
    int index = 0;       // face index inside a collection file
    bool exact = false;  // the match covers what was asked for
};

class FontResolver {
  public:
    static ResolvedFont Resolve(std::string_view pattern);
    static ResolvedFont ForLanguage(std::string_view languageCode);
    static ResolvedFont ForAsset(const FontAsset& asset, std::string_view languageCode);
    // Forgets the cached matches (tests).
    static void ClearCache();
};

}  // namespace engine
