/*
 * Carries a puzzle from its first frame to its unlock and the return to a level. Derived puzzles
 * supply CanUnlock and the hooks; the engine's start and disable callbacks run OnInit and OnLeave.
 * The savable variant hangs loading and saving of partial input on those same two hooks.
 */
#include "gameplay/minigames/mini_game.h"

#include "engine/core/any.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/level/load_scene_args.h"
#include "game/save/game_save_sections.h"
#include "game/utility/game_utility.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr float kReturnDelay = 0.3f;
constexpr float kUncoverTime = 0.4f;
}  // namespace

VyrGame::EventCenter& MiniGame::ClassEvents() {
    // Created at the first call and shared by all puzzles.
    static VyrGame::EventCenter center;
    return center;
}

void MiniGame::OnAwake() {
    BaseObject::OnAwake();
    if (!GameUtility::IsValidGameID(miniGameID)) engine::Log::Error("请设置正确的MiniGameID");
}

void MiniGame::OnStart() {
    BaseObject::OnStart();
    OnInit();
}

// Can run without OnInit before it, when the puzzle is disabled before its first frame.
void MiniGame::OnDisabled() {
    BaseObject::OnDisabled();
    OnLeave();
}

void MiniGame::CheckCanUnlock() {
    if (CanUnlock()) Unlock();
}

void MiniGame::Unlock() {
    auto games = Visitor::MiniGame();
    // False for an id already recorded, so checking a solved board again neither repeats OnUnlock
    // nor loads the level twice.
    if (!games || !games->TryUnlock(miniGameID)) return;
    OnUnlock();
    if (!GameUtility::IsValidGameID(backToLevel)) return;
    PlaySound("Audio_gain_thing02");
    // Found by name, so the string must match the method registered at the end of the file.
    CallLater("ChangeScene", kReturnDelay);
}

void MiniGame::ChangeScene() {
    if (!Visitor::Level) {
        engine::Log::Error("MiniGame: no level manager to return to " + backToLevel);
        return;
    }
    // The callback captures nothing, so it does not depend on this puzzle outliving the scene
    // change.
    Visitor::Level->LoadScene(backToLevel, engine::Any(LoadSceneArgs([] {
                                  if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kUncoverTime);
                              })));
}

void SavableMiniGame::OnInit() {
    MiniGame::OnInit();
    OnLoadSaveData(MiniGameInputSaveData::Instance().GetData(SaveKey(), ""));
    // Set only after loading; until then SaveInput returns early, or unloaded pieces would
    // overwrite the stored input.
    _initialized = true;
}

void SavableMiniGame::OnLeave() {
    MiniGame::OnLeave();
    SaveInput();
}

void SavableMiniGame::SaveInput() {
    if (!_initialized) return;
    MiniGameInputSaveData::Instance().SetData(SaveKey(), GetSaveContent());
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::MiniGame, "Brinmor4.MiniGame") {
    t.Base<VyrGame::BaseObject>();
    t.Field("miniGameID", &Brinmor4::MiniGame::miniGameID);
    t.Field("backToLevel", &Brinmor4::MiniGame::backToLevel);
    t.Method("ChangeScene", &Brinmor4::MiniGame::ChangeScene);
    t.Method("Unlock", &Brinmor4::MiniGame::Unlock);
}
ENGINE_REFLECT(Brinmor4::SavableMiniGame, "Brinmor4.SavableMiniGame") {
    t.Base<Brinmor4::MiniGame>();
    t.Method("SaveInput", &Brinmor4::SavableMiniGame::SaveInput);
}
