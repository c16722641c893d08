#pragma once
// RichTagManager (Visitor::RichTag()): rewrites the custom tags of a text by
// their definitions in RichTagSettings and passes everything else through.
//
// CovertText cuts the text from left to right into symbols: at a "<" that has
// a ">" somewhere after it, the tag up to and including the first ">"; else
// one character. A tag with a non-empty name (GetTagKeyAndValue) whose
// definition yields a non-empty result is replaced by it; every other symbol
// stays as written. Tags are converted one by one: no pairing, no nesting
// checks, and replacements are not scanned again.

#include <optional>
#include <string>
#include <string_view>

namespace VyrGame {

class RichTagManager {
  public:
    static RichTagManager& Instance();

    // "" for a null or empty text.
    std::string CovertText(std::string_view text) const;
    std::string CovertText(const std::optional<std::string>& text) const {
        return text ? CovertText(std::string_view(*text)) : std::string();
    }
    std::string CovertText(const std::string& text) const { return CovertText(std::string_view(text)); }
    std::string CovertText(const char* text) const {
        return text == nullptr ? std::string() : CovertText(std::string_view(text));
    }

    // Strips every leading "<" and trailing ">", then splits at "=": the
    // name is the first piece, the value the second ("" when none; further
    // pieces are dropped).
    static void GetTagKeyAndValue(std::string_view text, std::string& returnTag, std::string& returnValue);
};

}  // namespace VyrGame
