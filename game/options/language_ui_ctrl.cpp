/*
 * Sets its own object's active state from the edition flag, so in the China edition it switches
 * itself off on being enabled.
 */
#include "game/options/language_ui_ctrl.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "game/version_data.h"

namespace Brinmor4 {

void LanguageUICtrl::OnEnabled() { sceneObject().SetActive(!VersionData::IsChina()); }

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LanguageUICtrl, "Brinmor4.LanguageUICtrl") { t.Base<engine::Component>(); }
