/*
 * Keeps one process-wide level number and clamps it against the names in use both when it is set
 * and when it is read, because loading project settings can shorten that list in between.
 */
#include "engine/core/quality_settings.h"

#include <algorithm>

#include "engine/core/project_settings.h"

namespace engine {

namespace {

constexpr int kDefaultLevel = 2;
int g_level = kDefaultLevel;

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> kDefaults = {"Very Low", "Low", "Medium", "High", "Very High"};
    const std::vector<std::string>& names = ProjectSettings::Current().QualityNames();
    return names.empty() ? kDefaults : names;
}

// The stored number is left alone: with two names the starting 2 reads as 1, and with the five
// defaults as 2 again.
int QualitySettings::Level() { return std::clamp(g_level, 0, static_cast<int>(Names().size()) - 1); }

void QualitySettings::SetLevel(int level) { g_level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1); }

void QualitySettings::ResetForTests() { g_level = kDefaultLevel; }

}  // namespace engine
