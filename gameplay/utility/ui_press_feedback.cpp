/*
 * Turns pointer events into scale tweens and a sound, and registers both components' fields by
 * name with the engine's reflection.
 */
#include "gameplay/utility/ui_press_feedback.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "game/player/player_data.h"

namespace Brinmor4 {

void UIClickRotate::HandlePointerDown(engine::PointerEventData&) {
    engine::TweenLocalScale(transform(), s, kDuration);
}

void UIClickRotate::HandlePointerUp(engine::PointerEventData&) {
    // The target is 1 on each axis, not the scale held before the press, so z also returns from
    // the 0 in the default s.
    engine::TweenLocalScale(transform(), 1.0f, kDuration);
}

void UIPlaySound::HandlePointerClick(engine::PointerEventData&) {
    // A null Audio drops the click silently, which guards the dereference below.
    if (!PlayerData::Controlable() || !VyrGame::Visitor::Audio) return;
    VyrGame::Visitor::Audio->Sound().Play(audioId, false, "");
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::UIClickRotate, "Brinmor4.UIClickRotate") {
    t.Base<VyrGame::BaseObject>();
    t.Field("s", &Brinmor4::UIClickRotate::s);
}
ENGINE_REFLECT(Brinmor4::UIPlaySound, "Brinmor4.UIPlaySound") {
    t.Base<VyrGame::BaseObject>();
    t.Field("audioId", &Brinmor4::UIPlaySound::audioId);
}
