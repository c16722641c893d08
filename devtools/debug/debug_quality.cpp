/*
 * Passes every call on to the engine's QualitySettings and keeps no level here, so debug window
 * and engine share one setting.
 */
#include "devtools/debug/debug_quality.h"

#include "engine/core/quality_settings.h"

namespace VyrGame {

const std::vector<std::string>& DebugQuality::Names() { return engine::QualitySettings::Names(); }

int DebugQuality::Level() { return engine::QualitySettings::Level(); }

void DebugQuality::SetLevel(int level) { engine::QualitySettings::SetLevel(level); }

void DebugQuality::ResetForTests() { engine::QualitySettings::ResetForTests(); }

}  // namespace VyrGame
