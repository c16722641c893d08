/*
 * Runs the tap puzzle and the talker's click, and registers the showcase types for reflection. The
 * puzzle attaches its tap handler once in OnInit and leaves it attached; a listening flag,
 * switched by init, enable and leave, decides whether a tap counts.
 */
#include "devtools/showcase/showcase_pieces.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/player/player_data.h"

namespace Brinmor4 {

void TapCountMiniGame::OnInit() {
    MiniGame::OnInit();
    if (MiniGameButton* b = button.get()) {
        // Assigned rather than added, so it replaces any handler the button had.
        b->onClick = engine::Delegate<>(this, &TapCountMiniGame::OnTap);
        _listening = true;
    }
}

void TapCountMiniGame::OnEnabled() {
    MiniGame::OnEnabled();
    // Undoes the switch-off in OnLeave, but only for a started puzzle; the delegate itself was
    // never removed.
    if (isStarted && button) _listening = true;
}

void TapCountMiniGame::OnLeave() {
    MiniGame::OnLeave();
    _listening = false;
}

void TapCountMiniGame::OnTap() {
    if (!_listening) return;
    // Counted before the check so that CanUnlock sees this tap: with tapsToSolve 3, the third tap
    // makes 3 >= 3 true.
    ++_taps;
    CheckCanUnlock();
}

void ShowcaseTalker::OnClick() {
    Clickable::OnClick();
    if (!PlayerData::Controlable()) return;
    auto dialogue = VyrGame::Visitor::Dialogue();
    if (!dialogue) return;
    const engine::Transform* at = anchor ? anchor.get() : &transform();
    dialogue->StartDialogue(dialogueID, at->position(), static_cast<ETalkerDirection>(direction), talker);
}

}  // namespace Brinmor4

// The tap count and listening flag are left out, being run-time state.
ENGINE_REFLECT(Brinmor4::TapCountMiniGame, "Brinmor4.TapCountMiniGame") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("button", &Brinmor4::TapCountMiniGame::button);
    t.Field("tapsToSolve", &Brinmor4::TapCountMiniGame::tapsToSolve);
}
ENGINE_REFLECT(Brinmor4::ShowcaseDarkState, "Brinmor4.ShowcaseDarkState") {
    t.Base<Brinmor4::BaseFsmStateObject>();
}
ENGINE_REFLECT(Brinmor4::ShowcaseLitState, "Brinmor4.ShowcaseLitState") {
    t.Base<Brinmor4::BaseFsmStateObject>();
}
ENGINE_REFLECT(Brinmor4::ShowcaseTalker, "Brinmor4.ShowcaseTalker") {
    t.Base<Brinmor4::Clickable>();
    t.Field("dialogueID", &Brinmor4::ShowcaseTalker::dialogueID);
    t.Field("talker", &Brinmor4::ShowcaseTalker::talker);
    t.Field("direction", &Brinmor4::ShowcaseTalker::direction);
    t.Field("anchor", &Brinmor4::ShowcaseTalker::anchor);
}
