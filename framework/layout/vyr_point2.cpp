/*
 * Formats the stored floats themselves, not the truncated IntX and IntY.
 */
#include "framework/layout/vyr_point2.h"

#include "engine/json/number_text.h"

namespace VyrGame {

std::string VyrPoint2::ToString() const {
    return engine::json::FloatToText(x) + "," + engine::json::FloatToText(y);
}

}  // namespace VyrGame
