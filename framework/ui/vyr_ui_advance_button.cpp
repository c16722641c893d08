/*
 * Picks one object for the button's state, then switches all four slots to match.
 */
#include "framework/ui/vyr_ui_advance_button.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::VyrUIAdvanceButton, "VyrGame.VyrUIAdvanceButton") {
    using B = VyrGame::VyrUIAdvanceButton;
    t.Base<VyrGame::BaseVyrUIButton>();
    t.Field("normalObject", &B::normalObject);
    t.Field("hoverObject", &B::hoverObject);
    t.Field("pressObject", &B::pressObject);
    t.Field("disableObject", &B::disableObject);
}

namespace VyrGame {

void VyrUIAdvanceButton::OnSetStateHandle(State state, bool) {
    engine::SceneObject* show = normalObject.get();
    if (state == State::Hover && hoverObject) show = hoverObject.get();
    if (state == State::Pressed) show = pressObject.get();
    if (state == State::Disabled && disableObject) show = disableObject.get();
    // Leaving before the loop keeps the previous object visible; going on would hide them all.
    if (show == nullptr) return;
    for (const auto* object : {&normalObject, &hoverObject, &pressObject, &disableObject}) {
        // Compares objects, not slots, so one object used in two slots stays active for both.
        if (*object) (*object)->SetActive(object->get() == show);
    }
}

}  // namespace VyrGame
