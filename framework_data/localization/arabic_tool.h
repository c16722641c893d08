#pragma once
// ArabicTool: Arabic text prepared for a mesh label drawn right to left.
// GetFixedText shapes the text (presentation forms, lam-alef ligatures; tags
// and digit runs kept in place, Persian forms off), reverses the shaped text
// by code point and returns it: the logical string of ArabicShaper::Shape.

#include <string>
#include <string_view>

namespace VyrGame {

class ArabicTool {
  public:
    // An empty input comes back as it is.
    static std::string GetFixedText(std::string_view input);
};

}  // namespace VyrGame
