/*
 * Two listeners that react to the scene. One waits for a delay and then colours the camera cover;
 * the other is tied to an event only while enabled, and reveals an arrow with a sound and an
 * effect.
 */
#include "gameplay/scene/scene_listeners.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "gameplay/effects/effect_tool.h"

namespace Brinmor4 {

void CameraFadeColorListener::OnStart() {
    BaseObject::OnStart();
    // The call is made by name, so the string must match the method name registered at the end of
    // the file.
    CallLater("ApplyColor", delay);
}

void CameraFadeColorListener::ApplyColor() {
    if (VyrGame::Visitor::CameraFade) VyrGame::Visitor::CameraFade->SetColor(color);
}

void ArrowFadeListener::OnEnabled() {
    Component::OnEnabled();
    // The flag keeps the handler from being added twice, which would play the sound and effect
    // twice for one event.
    if (_listening) return;
    _onFade = VyrGame::EventHandle<>(this, &ArrowFadeListener::ShowArrow);
    VyrGame::Visitor::EventCenter().AddListener("FadeArrow", _onFade);
    _listening = true;
}

void ArrowFadeListener::OnDisabled() {
    if (_listening) VyrGame::Visitor::EventCenter().RemoveListener("FadeArrow", _onFade);
    _listening = false;
    Component::OnDisabled();
}

void ArrowFadeListener::ShowArrow() {
    // Without an arrow nothing happens at all, whereas without audio only the sound is left out.
    if (!target) return;
    target->sceneObject().SetActive(true);
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Sound().Play("Normal_Prop_Use", false, "");
    EffectTool::PlayGetProp(target->position());
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::CameraFadeColorListener, "Brinmor4.CameraFadeColorListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("color", &Brinmor4::CameraFadeColorListener::color);
    t.Field("delay", &Brinmor4::CameraFadeColorListener::delay);
    t.Method("ApplyColor", &Brinmor4::CameraFadeColorListener::ApplyColor);
}
ENGINE_REFLECT(Brinmor4::ArrowFadeListener, "Brinmor4.ArrowFadeListener") {
    t.Base<engine::Component>();
    t.Field("target", &Brinmor4::ArrowFadeListener::target);
}
