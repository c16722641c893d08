#pragma once
// ColorWeight: a colour and how often it was counted (GameUtils::ColorTool).

#include "engine/math/color.h"

namespace VyrGame {

struct ColorWeight {
    float weight = 0.0f;
    engine::Color color;

    ColorWeight(float weight_, const engine::Color& color_) : weight(weight_), color(color_) {}
};

}  // namespace VyrGame
