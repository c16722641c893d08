/*
 * Two option controls that check a project setting when enabled and switch their own object on or
 * off to match, plus a button handler that opens a web page.
 */
#include "game/options/setting_flag_ctrl.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_setting.h"
#include "framework/tool/vyr_tool.h"
#include "game/views/menu_view.h"

namespace Brinmor4 {

void EmailCtrl::OnEnabled() { sceneObject().SetActive(VyrGame::Visitor::Settings().email); }

// Passing false deactivates the object while it is still being enabled, and nothing here reads the
// setting again until the next enabling.
void TarvelNetCtrl::OnEnabled() { sceneObject().SetActive(VyrGame::Visitor::Settings().tarvelNet); }

void TarvelNetCtrl::OpenDownloadPage() { VyrGame::VyrTool::OpenURL(MenuView::kDownloadPage); }

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::EmailCtrl, "Brinmor4.EmailCtrl") { t.Base<engine::Component>(); }

ENGINE_REFLECT(Brinmor4::TarvelNetCtrl, "Brinmor4.TarvelNetCtrl") {
    t.Base<engine::Component>();
    t.Method("OpenDownloadPage", &Brinmor4::TarvelNetCtrl::OpenDownloadPage);
}
