/*
 * Answers questions about the saved game from the settings store and starts, continues or resets a
 * game. Both resets follow one order: empty the main store, register the player data anew, set the
 * round's values, post the event, and write to disk last, so that what listeners change is written
 * too. Starting a new game changes the flow only after that reset.
 */
#include "game/game_controller.h"

#include "engine/platform/application.h"
#include "framework/core/event_center.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "game/event_const.h"
#include "game/flow/game_flows.h"
#include "game/global_const.h"
#include "game/global_data.h"
#include "game/player/player_data.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"

namespace Brinmor4 {

using VyrGame::Visitor;

bool GameController::ContainsGame() const {
    return Visitor::SaveData()->Global()->GetString(GlobalConst::ContainsGame, "") == "TRUE";
}

bool GameController::IsPlayFirstime() const {
    return Visitor::SaveData()->Global()->GetString(GlobalConst::PlayFirstTime, "") != "FALSE";
}

void GameController::StartNewGame() {
    DeleteData();
    Visitor::Flow()->Change<FlowMainGame>();
}

void GameController::ContinueGame() { Visitor::Flow()->Change<FlowMainGame>(); }

void GameController::DeleteData() {
    // Has to come before DeleteAll: the mark lies in the main store, while the round is kept in
    // the settings store and survives.
    if (MiniGameSaveData::Instance().IsUnlock("ClearGameOne")) GlobalData::SetRound("2");
    Visitor::SaveData()->Default()->DeleteAll();
    PlayerData::RegisterPlayerData();
    SetData();
    Visitor::EventCenter().PostEvent(EventConst::SaveDataDeleted);
    WriteStores();
}

void GameController::ResetGameData() {
    Visitor::SaveData()->Default()->DeleteAll();
    PlayerData::RegisterPlayerData();
    Visitor::SaveData()->Global()->SetString(GlobalConst::ContainsGame, "FALSE");
    GlobalData::SetRound("1");
    Visitor::EventCenter().PostEvent(EventConst::SaveDataDeleted);
    WriteStores();
}

void GameController::SetData() {
    if (GlobalData::Round() != "2") return;
    GlobalSaveData::Instance().Set(GlobalConst::PropID, "None");
    MiniGameSaveData::Instance().Unlock("ClearGameOne");
}

void GameController::FixData() {
    PropSaveData::Instance().DeleteData("1");
    PropBackpackSaveData::Instance().RemoveProp("1");
    MiniGameSaveData::Instance().DeleteData("L_Title_Use_Light");
    AnimSaveData::Instance().DeleteData("L_Title_Use_Light");
    GlobalSaveData& global = GlobalSaveData::Instance();
    // Checked after the removal above, so GetOne cannot return "1" again. A bar of 1, 4, 7 gives
    // "4"; an empty bar gives "".
    if (global.Get(GlobalConst::PropID) == "1") {
        global.Set(GlobalConst::PropID, PropBackpackSaveData::Instance().GetOne());
    }
}

void GameController::ShowTip(const std::string& key) {
    if (showTip) showTip(key);
}

void GameController::Quit() { engine::Application::Quit(); }

void GameController::Exit() {
    // Captures nothing, so the confirmation screen can keep it and call it much later.
    auto confirmed = [] {
        Visitor::SaveData()->SaveNow();
        engine::Application::Quit();
    };
    if (showConfirm) {
        showConfirm("1010", confirmed);
    } else {
        confirmed();
    }
}

void GameController::WriteStores() {
    auto manager = Visitor::SaveData();
    manager->SaveNow();
    auto global = manager->Global();
    // Without a separate settings store both names give the same object, which SaveNow has already
    // written.
    if (global && global != manager->Default()) global->SaveDataNow();
}

}  // namespace Brinmor4
