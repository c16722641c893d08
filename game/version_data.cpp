/*
 * Sets the edition flags when the component is created.
 */
#include "game/version_data.h"

#include "engine/platform/system_info.h"
#include "engine/reflect/type_registry.h"

namespace Brinmor4 {

void VersionCtrl::OnCreate() {
    const engine::SystemLanguage language = engine::SystemInfo::Language();
    // Simplified and unspecified Chinese count; Traditional Chinese leaves the flag false.
    VersionData::cn = language == engine::SystemLanguage::ChineseSimplified ||
                      language == engine::SystemLanguage::Chinese;
    VersionData::healthMode = true;
    VersionData::privacyMode = true;
}

}  // namespace Brinmor4

// The body is empty because the component has no fields to reflect.
ENGINE_REFLECT(Brinmor4::VersionCtrl, "Brinmor4.VersionCtrl") {}
