/*
 * Holds an on/off state and enables a graphic to match it. Clicks and submits go through Press,
 * which checks interactability; code may call the setters directly, without that check. Both
 * routes meet in Set.
 */
#include "engine/ui/toggle.h"

#include "engine/reflect/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

Toggle::Toggle() = default;
Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(const Ref<Graphic>& g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // Runs after the state and graphic are updated, so a listener sees both as new.
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic_) graphic_->SetEnabled(isOn_);
}

void Toggle::Press() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::HandlePointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Toggle::HandleSubmit(UiEventData&) { Press(); }

void Toggle::OnEnabled() {
    // The graphic may have been enabled or disabled elsewhere meanwhile, so it is matched to the
    // state again.
    Widget::OnEnabled();
    ShowGraphic();
}

}  // namespace engine

ENGINE_REFLECT(engine::Toggle, "engine.Toggle") {
    t.Base<engine::Widget>();
    // Writing the property is silent, while the SetIsOn method below notifies.
    t.Property("isOn", &engine::Toggle::isOn, &engine::Toggle::SetIsOnWithoutNotify);
    t.Property("graphic", &engine::Toggle::graphic, &engine::Toggle::SetGraphic);
    t.Field("onValueChanged", &engine::Toggle::onValueChanged);
    t.Method("Press", &engine::Toggle::Press);
    t.Method("SetIsOn", &engine::Toggle::SetIsOn);
}
