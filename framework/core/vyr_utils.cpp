/*
 * Turns the screen and design sizes into fit decisions, and checks the device model. The ratio is
 * worked out afresh from Settings on each call; CanvasMatchMode alone keeps its first result.
 */
#include "framework/core/vyr_utils.h"

#include <algorithm>
#include <string>

#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "framework/core/visitor.h"

namespace VyrGame {

float VyrUtils::GetCanvasMatchRatio() {
    const VyrSetting& settings = Visitor::Settings();
    float design = settings.designWidth / settings.designHeight;
    float screen = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A 1920 by 1080 design is about 1.78; a 1440 by 1080 screen is about 1.33, which gives 0.
    return design > screen ? 0.0f : 1.0f;
}

int VyrUtils::CanvasMatchMode() {
    // The -1 means not taken yet; it cannot clash with a result, which is 0 or 1.
    if (canvasMatchMode == -1) canvasMatchMode = static_cast<int>(GetCanvasMatchRatio());
    return canvasMatchMode;
}

bool VyrUtils::IsAdaptHeight() {
    return GetCanvasMatchRatio() == 1.0f;
}

bool VyrUtils::IsFullDisplay() {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    float longer = std::max(w, h);
    float shorter = std::min(w, h);
    // The zero test comes first, so a screen without a size is not divided by.
    return shorter > 0.0f && longer / shorter > fullDisplayAspectRatio;
}

bool VyrUtils::IsIPhoneX() {
    const std::string& model = engine::SystemInfo::DeviceModel();
    return model.find("iPhone10,3") != std::string::npos || model.find("iPhone10,6") != std::string::npos;
}

}  // namespace VyrGame
