/*
 * Tallies pixels into a weighted list and reads the answer from its front after sorting, or sums
 * the channels for a plain mean. The shorter dominant-colour call only fills in arguments for the
 * longer one, which filters, counts, sorts and picks in that order. Nothing is kept between calls
 * except what a caller holds in its own weights list.
 */
#include "framework_data/util/game_utils_color_tool.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace VyrGame {

std::optional<engine::Color> GameUtils::ColorTool::GetCollectHeavy(std::span<const engine::Color> colors,
                                                                   float difference, float a) {
    return GetCollectHeavyColors(colors, a, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), difference, nullptr);
}

std::optional<engine::Color> GameUtils::ColorTool::GetCollectHeavyColors(std::span<const engine::Color> colors,
                                                                         float a, const engine::Color& cutOut,
                                                                         float difference,
                                                                         std::vector<ColorWeight>* weights) {
    (void)a;
    std::vector<ColorWeight> local;
    // A caller's list is not cleared here: entries already in it keep their weights and compete in
    // the sort.
    std::vector<ColorWeight>& list = weights != nullptr ? *weights : local;
    for (const engine::Color& c : colors) {
        const float m = (c.r + c.g + c.b) / 3.0f;
        // All three channels must pass: (0.9, 0.2, 0.1) has mean 0.4 and distances 0.5, 0.2 and
        // 0.3, so it counts at difference 0.1 but not at 0.25.
        const bool colourful =
            std::fabs(c.r - m) > difference && std::fabs(c.g - m) > difference && std::fabs(c.b - m) > difference;
        const bool aboveCut = c.r >= cutOut.r && c.g >= cutOut.g && c.b >= cutOut.b && c.a >= cutOut.a;
        if (!colourful || !aboveCut) continue;
        auto it = std::find_if(list.begin(), list.end(), [&](const ColorWeight& w) { return w.color == c; });
        if (it != list.end())
            it->weight += 1.0f;
        else
            list.emplace_back(1.0f, c);
    }
    // The sort has to be stable, or colours of equal weight could lose their counting order and
    // change the winner.
    std::stable_sort(list.begin(), list.end(), [](const ColorWeight& x, const ColorWeight& y) {
        return static_cast<int>(y.weight - x.weight) < 0;
    });
    if (list.empty()) {
        engine::Log::Error("不存在该颜色,需要调整参数");
        return std::nullopt;
    }
    return list.front().color;
}

engine::Color GameUtils::ColorTool::GetAverageColor(std::span<const engine::Color> colors, float a) {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    for (const engine::Color& c : colors) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    const float n = static_cast<float>(colors.size());
    return engine::Color(r / n, g / n, b / n, a);
}

}  // namespace VyrGame
