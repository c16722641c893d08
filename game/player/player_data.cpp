/*
 * Keeps three player flags as bools on one process-wide blackboard and posts an event when control
 * is given or taken. A flag that was never set reads as the default named in its getter. The music
 * name sits on the singleton instead, so a reset has to clear both places.
 */
#include "game/player/player_data.h"

#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"

namespace Brinmor4 {

namespace {
constexpr const char* kCtrl = "Ctrl";
constexpr const char* kLoginInit = "LoginInit";
constexpr const char* kAddictionWarning = "AddictionWarning";
}  // namespace

BlackBoard& PlayerData::BBInstance() {
    static BlackBoard board;
    return board;
}

bool PlayerData::Controlable() { return BBInstance().GetData<bool>(kCtrl, true); }

// The flag is stored before the post so that a listener calling Controlable() already reads true.
void PlayerData::GainControl() {
    BBInstance().SetData<bool>(kCtrl, true);
    VyrGame::Visitor::EventCenter().PostEvent(EventConst::GainControl);
}

void PlayerData::BanControl() {
    BBInstance().SetData<bool>(kCtrl, false);
    VyrGame::Visitor::EventCenter().PostEvent(EventConst::BanControl);
}

bool PlayerData::IsInitialized() { return BBInstance().GetData<bool>(kLoginInit, false); }
void PlayerData::SetIsInitialized(bool value) { BBInstance().SetData<bool>(kLoginInit, value); }
bool PlayerData::IsAddictionWarning() { return BBInstance().GetData<bool>(kAddictionWarning, false); }
void PlayerData::SetIsAddictionWarning(bool value) { BBInstance().SetData<bool>(kAddictionWarning, value); }

// No event is posted here, so listeners are not told that Controlable() reads true again.
void PlayerData::Internal_Reset() {
    BBInstance().Clear();
    Instance().MainBGM.clear();
}

}  // namespace Brinmor4
