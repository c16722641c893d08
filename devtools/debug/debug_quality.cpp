#include "devtools/debug/debug_quality.h"

#include <algorithm>

#include "engine/core/project_settings.h"

namespace VyrGame {

namespace {

constexpr int kDefaultLevel = 2;
int g_level = kDefaultLevel;

}  // namespace

const std::vector<std::string>& DebugQuality::Names() {
    static const std::vector<std::string> kDefaults = {"Very Low", "Low", "Medium", "High", "Very High"};
    const std::vector<std::string>& names = engine::ProjectSettings::Current().QualityNames();
    return names.empty() ? kDefaults : names;
}

int DebugQuality::Level() { return std::clamp(g_level, 0, static_cast<int>(Names().size()) - 1); }

void DebugQuality::SetLevel(int level) { g_level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1); }

void DebugQuality::ResetForTests() { g_level = kDefaultLevel; }

}  // namespace VyrGame
