/*
 * Turns taps into level actions, as long as the player has control. ClickTrigger acts within the
 * tap itself. PlayAnimBeforeAction starts an animation and leaves the action to its completion
 * callback, with `_isPlaying` shutting out further taps in between.
 */
#include "gameplay/scene/click_triggers.h"

#include "engine/core/guarded.h"
#include "engine/reflect/type_registry.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "framework/skeleton/sk_anim_ctl.h"
#include "game/player/player_data.h"

namespace Brinmor4 {

void ClickTrigger::OnClick() {
    Clickable::OnClick();
    if (!PlayerData::Controlable()) return;
    VyrGame::TurnTriggers(triggers, true);
}

// Defined here, where SKAnimCtl is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
PlayAnimBeforeAction::PlayAnimBeforeAction() = default;
PlayAnimBeforeAction::~PlayAnimBeforeAction() = default;

void PlayAnimBeforeAction::OnStart() {
    Clickable::OnStart();
    // Without a skeleton `_ctl` stays null, and OnClick then runs the action at once.
    if (skAnim) _ctl = std::make_unique<VyrGame::SKAnimCtl>(skAnim.get());
}

void PlayAnimBeforeAction::OnClick() {
    Clickable::OnClick();
    if (!PlayerData::Controlable() || _isPlaying) return;
    _isPlaying = true;
    if (VyrGame::Visitor::Audio && !soundId.empty()) VyrGame::Visitor::Audio->Sound().Play(soundId, false, "");
    if (!_ctl) {
        action.Invoke();
        // Cleared only after the action, so a tap raised from within it is ignored.
        _isPlaying = false;
        return;
    }
    _ctl->SetAnimation(0, animName, false, [self = engine::Ref<PlayAnimBeforeAction>(this)] {
        // The callback can outlive the component, hence the Ref and its test before use.
        if (!self || !self->_isPlaying) return;
        self->action.Invoke();
        self->_isPlaying = false;
    });
    if (!defaultAnimName.empty()) _ctl->AddAnimation(0, defaultAnimName, true, 0.0f);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::ClickTrigger, "Brinmor4.ClickTrigger") {
    t.Base<Brinmor4::Clickable>();
    t.Field("triggers", &Brinmor4::ClickTrigger::triggers);
}
ENGINE_REFLECT(Brinmor4::PlayAnimBeforeAction, "Brinmor4.PlayAnimBeforeAction") {
    t.Base<Brinmor4::Clickable>();
    t.Field("action", &Brinmor4::PlayAnimBeforeAction::action);
    t.Field("skAnim", &Brinmor4::PlayAnimBeforeAction::skAnim);
    t.Field("animName", &Brinmor4::PlayAnimBeforeAction::animName);
    t.Field("defaultAnimName", &Brinmor4::PlayAnimBeforeAction::defaultAnimName);
    t.Field("soundId", &Brinmor4::PlayAnimBeforeAction::soundId);
}
