#pragma once
// ColorExtension: colours as eight hexadecimal digits (red, green, blue,
// alpha; no "#").
//   ToHex       each channel times 255, rounded half to even and clamped to
//               0..255, as two upper-case digits: (1, 0.5, 0, 1) gives
//               "FF8000FF"
//   HexToColor  the digit pairs at 0, 2, 4 and 6 divided by 255; text
//               shorter than eight hexadecimal digits (or with other
//               characters there) logs "ColorExtension.HexToColor: not a
//               colour: <text>" and gives clear (0, 0, 0, 0)

#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace VyrGame {

class ColorExtension {
  public:
    ColorExtension() = delete;

    static std::string ToHex(const engine::Color& color);
    static engine::Color HexToColor(std::string_view hex);
};

}  // namespace VyrGame
