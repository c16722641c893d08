/*
 * Shapes Arabic text and only then reverses it, because a letter's joined form depends on its
 * neighbours in reading order.
 */
#include "framework_data/localization/arabic_tool.h"

#include "engine/text/arabic_shaper.h"

namespace VyrGame {

std::string ArabicTool::GetFixedText(std::string_view input) {
    if (input.empty()) return std::string(input);
    engine::ArabicFixOptions options;
    options.persian = false;
    options.tags = true;
    options.digits = true;
    return engine::ArabicShaper::ReverseCodePoints(engine::ArabicShaper::Fix(input, options));
}

}  // namespace VyrGame
