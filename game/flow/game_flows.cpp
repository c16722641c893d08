/*
 * Carries out the game's stages: login, health advice, logo, title, menu, main game and ending.
 * Apart from login, each flow requests a scene on entry and leaves the work that needs the scene,
 * such as music and views, to a callback that runs once it has loaded. Within this code only
 * FlowLogin moves on to another flow by itself, by polling a flag in OnUpdate. Login has to come
 * first, because it registers the save sections and player data that the menu and main game use.
 * FlowMainGame::startLevel carries a requested level from RouteFirstScene past the stages in
 * between.
 */
#include "game/flow/game_flows.h"

#include "engine/core/project_settings.h"
#include "engine/log/log.h"
#include "game/china/china_edition.h"
#include "engine/platform/application.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/music_manager.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/event_center.h"
#include "framework/core/flow_type_registry.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/login/base_login_flow.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/user_data.h"
#include "game/audio_const.h"
#include "game/event_const.h"
#include "game/flow/flow_screens.h"
#include "game/game_controller.h"
#include "game/global_const.h"
#include "game/global_data.h"
#include "game/level/load_scene_args.h"
#include "game/player/player_data.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"
#include "game/save/level_map_save_data.h"
#include "game/utility/delay_utility.h"
#include "game/version_data.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// Without a level manager the request is logged and dropped, and onLoaded never runs. An empty
// callback, as passed with nullptr for "Empty", takes the form without arguments.
void LoadScene(const std::string& sceneName, std::function<void()> onLoaded) {
    if (!Visitor::Level) {
        engine::Log::Error("关卡加载失败: no level manager for " + sceneName);
        return;
    }
    if (onLoaded) {
        Visitor::Level->LoadScene(sceneName, engine::Any(LoadSceneArgs(std::move(onLoaded))));
    } else {
        Visitor::Level->LoadScene(sceneName);
    }
}

void FadeChangeBgm(std::string_view audioId) {
    if (Visitor::Audio) Visitor::Audio->Music().FadeChangeBgm(audioId, 1.2f, true);
}

// A level the game can resume in: a "Level_..." scene of the build list that
// is not one of the two ending scenes (those are reached only by FlowEnding).
bool IsResumableLevel(const std::string& name) {
    // "Level_3" passes if the build list holds it; "Level_19" and "TitleScene" fail whatever the
    // list holds. A negative scene index means the name is not listed.
    if (!name.starts_with("Level_") || name == "Level_19" || name == "Level_20") return false;
    return engine::ProjectSettings::Current().SceneIndex(name) >= 0;
}

GameController& Controller() {
    // Created on first use and kept in Visitor, so later calls share the same controller.
    if (!Visitor::GameController) Visitor::GameController = std::make_shared<GameController>();
    return *Visitor::GameController;
}

}  // namespace

// ---- login

void FlowLogin::OnEnter() {
    Flow::OnEnter();
    // Cleared on each entry, so that a result from an earlier login cannot move the flow on.
    _complete = false;
    auto login = Visitor::LoginFlow;
    if (!login) {
        LoginFail("no login flow");
        return;
    }
    login->Init(true);
    login->StartLogin(VyrGame::BaseLoginFlow::SuccessHandle([this] { LoginSuccess(); }),
                      VyrGame::BaseLoginFlow::FailHandle([this](const std::string& why) { LoginFail(why); }));
}

void FlowLogin::LoginSuccess() {
    engine::Log::Info("登录成功");
    // Comes before the code below that reads and writes the save data.
    RegisterGameSaveSections();
    GlobalSaveData& global = GlobalSaveData::Instance();
    // A saved prop id that the backpack does not contain is replaced by "None", so the id does not
    // name a prop the player lacks.
    if (!PropBackpackSaveData::Instance().Contains(global.Get(GlobalConst::PropID))) {
        global.Set(GlobalConst::PropID, "None");
    }
    PlayerData::RegisterPlayerData();
    PlayerData::SetIsInitialized(true);

    auto settings = Visitor::SaveData()->Global();
    auto user = Visitor::UserData();
    if (user) {
        user->SetMusicVolume(settings->GetFloat("MusicVolume", 1.0f));
        user->SetSoundVolume(settings->GetFloat("SoundVolume", 1.0f));
    }
    if (auto* localization = Visitor::Localization()) {
        // A language id of -1 means none is set yet. The default is stored before primary is read
        // below, so Init receives the default and not -1; without user data it does receive -1.
        if (user && user->LanguageId() == -1) {
            user->SetLanguageId(static_cast<int>(localization->DefaultLanguage()));
        }
        const auto primary = static_cast<VyrGame::LanguageId>(user ? user->LanguageId() : -1);
        localization->Init(primary, VyrGame::LanguageId::None, VyrGame::LanguageId::English);
    }
    // The anti-addiction layer asks the compliance services for its rules;
    // while no edition component is in a scene InitAnti is false and nothing
    // is sent.
    InitAntiAddictionAtLogin();
    // Set last, so that OnUpdate changes flow only after all the steps above. A failed login
    // leaves it false and the flow stays here.
    _complete = true;
}

void FlowLogin::LoginFail(const std::string& reason) {
    engine::Log::Error("登录失败：" + reason);
    // Without its saves the game cannot start; the files stay as they are
    // and the player learns which one is in the way.
    engine::Application::QuitWithError("The saved game could not be read, so the game cannot start. The files were "
                                       "left as they are.\n" +
                                       reason);
}

void FlowLogin::OnUpdate() {
    // Updates run from registration on, so frames before login has succeeded must do nothing.
    if (!_complete) return;
    // A requested start level goes first and skips the health advice, logo, title and menu.
    if (!FlowMainGame::startLevel.empty()) {
        Visitor::Flow()->Change<FlowMainGame>();
    } else if (VersionData::HealthMode()) {
        Visitor::Flow()->Change<FlowAntiAddiction>();
    } else {
        Visitor::Flow()->Change<FlowLogo>();
    }
}

// ---- health advice

void FlowAntiAddiction::OnEnter() {
    Flow::OnEnter();
    LoadScene("AntiAddictionScene", [] { FlowScreens::Run(FlowScreens::showAntiAddictionView); });
}

// ---- logo

void FlowLogo::OnEnter() {
    Flow::OnEnter();
    LoadScene("LogoScene", [] {
        // In health mode the advice view still covers the screen, and closing it does the
        // uncovering; otherwise the camera fade has to.
        if (VersionData::HealthMode()) {
            FlowScreens::Run(FlowScreens::closeAntiAddictionView);
        } else if (Visitor::CameraFade) {
            Visitor::CameraFade->FadeOut(0.2f);
        }
    });
}

void FlowLogo::OnLeave() {
    Flow::OnLeave();
    // Change calls this before the next flow's OnEnter, so "Empty" is requested ahead of that
    // flow's own scene.
    LoadScene("Empty", nullptr);
}

// ---- title

void FlowTitle::OnEnter() {
    Flow::OnEnter();
    Controller().FixData();
    LoadScene("TitleScene", [] {
        FadeChangeBgm(AudioConst::BG_Title);
        FlowScreens::Run(FlowScreens::showTitleView);
        FlowScreens::Run(FlowScreens::showPropGetPopup);
    });
}

void FlowTitle::OnLeave() {
    Flow::OnLeave();
    LoadScene("Empty", nullptr);
}

// ---- menu

void FlowMenu::OnEnter() {
    Flow::OnEnter();
    Controller().FixData();
    LoadScene("MenuScene", [] {
        PlayerData& player = PlayerData::Instance();
        GlobalSaveData& global = GlobalSaveData::Instance();
        // The ending music plays on for a while only the first time the menu follows the ending.
        // Writing "False" makes the flag non-empty, so later visits change the music at once.
        if (player.MainBGM == AudioConst::BGM_Ending && global.Get("FirstToL19").empty()) {
            global.Set("FirstToL19", "False");
            DelayUtility::Run(kEndingMusicDelay, [] { FadeChangeBgm(AudioConst::BGM_Menu); });
        } else {
            FadeChangeBgm(AudioConst::BGM_Menu);
        }
        Visitor::SaveData()->Global()->SetString(GlobalConst::PlayFirstTime, "FALSE");
        PlayerData::GainControl();
        Visitor::EventCenter().PostEvent(EventConst::ClearPoolCache);
        // Must stay after the comparison with BGM_Ending above, which would otherwise always fail.
        player.MainBGM.clear();
        FlowScreens::Run(FlowScreens::showMenuView);
    });
}

// ---- main game

void FlowMainGame::OnEnter() {
    Flow::OnEnter();
    std::string level = LevelMapSaveData::Instance().CurrentLevel();
    // A requested level wins over the saved one and is cleared, so it serves one entry only. It
    // skips the IsResumableLevel check, which would refuse a "Showcase_" scene. A saved "Level_19"
    // is refused there and becomes DefaultFirstLevel.
    if (!startLevel.empty()) {
        level = startLevel;
        startLevel.clear();
    } else if (level.empty()) {
        level = DefaultFirstLevel;
    } else if (!IsResumableLevel(level)) {
        engine::Log::Warning("The saved current level \"" + level + "\" is not a level; starting at " +
                             DefaultFirstLevel);
        level = DefaultFirstLevel;
    }
    LoadScene(level, [] {
        // The settings store is written at once, as the new game's reset
        // writes it: a stop before its next automatic save would otherwise
        // leave a new game on disk that the menu cannot resume.
        auto manager = Visitor::SaveData();
        auto settings = manager->Global();
        if (settings->GetString(GlobalConst::ContainsGame, "") != "TRUE") {
            settings->SetString(GlobalConst::ContainsGame, "TRUE");
            // Skipped when the global settings and the default store are the same object.
            if (settings != manager->Default()) settings->SaveDataNow();
        }
        FlowScreens::Run(FlowScreens::showGameView);
        FlowScreens::Run(FlowScreens::showPropGetPopup);
    });
    // Outside the callback, so it does not wait for the scene to load.
    FlowScreens::Run(FlowScreens::openDialogueWindow);
}

// Returns the scene to open first, or an empty string when the name was taken as a start level.
// "Level_3" is put in startLevel and gives an empty result; "TitleScene" and "Level_19" clear
// startLevel and come back unchanged.
std::string FlowMainGame::RouteFirstScene(const std::string& firstScene) {
    static constexpr std::string_view kPrefixes[] = {"Showcase_", "Scenery_", "Level_"};
    bool asLevel = false;
    for (std::string_view prefix : kPrefixes) asLevel = asLevel || firstScene.compare(0, prefix.size(), prefix) == 0;
    // The endings are reached through their flow only, never as a level.
    if (firstScene == "Level_19" || firstScene == "Level_20") asLevel = false;
    if (!asLevel) {
        startLevel.clear();
        return firstScene;
    }
    startLevel = firstScene;
    return {};
}

// ---- ending

void FlowEnding::OnEnter() {
    Flow::OnEnter();
    // The round is asked again after loading, so it must not change in between, or scene and view
    // would not match: round "1" pairs Level_20 with the first ending's view, any other pairs
    // Level_19 with the other.
    LoadScene(GlobalData::IsOnRound("1") ? "Level_20" : "Level_19", [] {
        if (GlobalData::IsOnRound("1")) {
            FlowScreens::Run(FlowScreens::showEndingOneView);
        } else {
            FlowScreens::Run(FlowScreens::showEndingView);
        }
    });
}

// FlowManager creates a flow it does not hold yet from its entry here. A type without an entry is
// logged as an error and not entered.
void RegisterGameFlows() {
    using VyrGame::FlowTypeRegistry;
    FlowTypeRegistry::Add<FlowLogin>("Brinmor4.FlowLogin");
    FlowTypeRegistry::Add<FlowAntiAddiction>("Brinmor4.FlowAntiAddiction");
    FlowTypeRegistry::Add<FlowLogo>("Brinmor4.FlowLogo");
    FlowTypeRegistry::Add<FlowTitle>("Brinmor4.FlowTitle");
    FlowTypeRegistry::Add<FlowMenu>("Brinmor4.FlowMenu");
    FlowTypeRegistry::Add<FlowMainGame>("Brinmor4.FlowMainGame");
    FlowTypeRegistry::Add<FlowEnding>("Brinmor4.FlowEnding");
}

}  // namespace Brinmor4
