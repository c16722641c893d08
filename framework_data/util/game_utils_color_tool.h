#pragma once
// GameUtils::ColorTool: the dominant and the average colour of a pixel set.
//
// A colour counts toward the dominant colour when each of its r, g and b
// differs from their mean by more than `difference` (so greys never count)
// and every channel is at least the cut-out's. Equal colours (the engine's
// approximate colour equality) share one weight; the heaviest wins, the
// first counted among equals. When no colour counts, the error
// "不存在该颜色,需要调整参数" is logged and there is no result. The alpha
// arguments `a` of the dominant-colour functions have no effect.

#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "framework_data/util/color_weight.h"
#include "framework_data/util/game_utils.h"

namespace VyrGame {

class GameUtils::ColorTool {
  public:
    ColorTool() = delete;

    // GetCollectHeavyColors with a cut-out of (0, 0, 0, 0) and a new list.
    static std::optional<engine::Color> GetCollectHeavy(std::span<const engine::Color> colors, float difference,
                                                        float a);
    // `weights` receives the counted colours, heaviest first (a new list is
    // used when it is null).
    static std::optional<engine::Color> GetCollectHeavyColors(std::span<const engine::Color> colors, float a,
                                                              const engine::Color& cutOut, float difference,
                                                              std::vector<ColorWeight>* weights = nullptr);
    // The mean of r, of g and of b over all colours, with alpha a (NaN
    // channels for no colours).
    static engine::Color GetAverageColor(std::span<const engine::Color> colors, float a);
};

}  // namespace VyrGame
