/*
 * Opens the information window with the customer-service address when its button is tapped, and
 * registers the address and the tap method by name for reflection.
 */
#include "game/options/email_option.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework/ui/fade_ui_motion.h"
#include "game/screens/view_ext.h"

namespace Brinmor4 {

// Without a window manager the tap does nothing.
void EmailOption::OnEmailClick() {
    if (!VyrGame::Visitor::Window) return;
    ViewExt::OpenInfo(*VyrGame::Visitor::Window, "客服邮箱：\n" + address, std::make_shared<VyrGame::FadeUIMotion>());
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::EmailOption, "Brinmor4.EmailOption") {
    t.Base<engine::Component>();
    t.Field("address", &Brinmor4::EmailOption::address);
    t.Method("OnEmailClick", &Brinmor4::EmailOption::OnEmailClick);
}
