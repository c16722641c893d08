/*
 * Adds click listeners under the window's own type name and drops its global handlers on
 * destruction.
 */
#include "game/windows/window_base.h"

#include "engine/reflect/type_registry.h"
#include "game/screens/screen_buttons.h"

namespace Brinmor4 {

engine::Button* WindowBase::AddClickListener(const VyrGame::ReferenceCollector* collector,
                                             const std::string& btnName, std::function<void()> onClick) {
    // typeid on a reference to a polymorphic base yields the derived window's type.
    const VyrGame::VyrWindow& self = *this;
    return AddScreenClickListener(engine::TypeNameOf(typeid(self)), collector, btnName, std::move(onClick));
}

void WindowBase::OnDestroy() {
    _globalListeners.RemoveAll();
    VyrGame::VyrWindow::OnDestroy();
}

}  // namespace Brinmor4
