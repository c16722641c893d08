/*
 * Gives game views their button hook and drops their global handlers on destroy, leaving the
 * lookup and the error to AddScreenClickListener.
 */
#include "game/screens/view_base.h"

#include "engine/reflect/type_registry.h"
#include "game/screens/screen_buttons.h"

namespace Brinmor4 {

engine::Button* ViewBase::AddClickListener(const VyrGame::ReferenceCollector* collector,
                                           const std::string& btnName, std::function<void()> onClick) {
    // Through this reference typeid yields the most derived class, so the error names the concrete
    // view.
    const VyrGame::VyrView& self = *this;
    return AddScreenClickListener(engine::TypeNameOf(typeid(self)), collector, btnName, std::move(onClick));
}

void ViewBase::OnDestroy() {
    // Handlers go before the base's step, so events posted during it no longer reach this view.
    _globalListeners.RemoveAll();
    VyrGame::VyrView::OnDestroy();
}

}  // namespace Brinmor4
