/*
 * Starts the game through its launcher in a small test world, steps frames until a scene or screen
 * appears, and checks what was shown, what the stores hold and what reached the disk. The screens
 * are replaced by recorders that append to one list in the fixture, so a test can wait for the
 * list to grow and then compare names and order. Several tests first wait for the logo scene, so
 * that the login is over before they change the flow or call the game controller themselves. Files
 * written before the launch stand for an earlier run, and Restart plays a second start on the same
 * folder.
 */
#include "game/flow/game_flows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/platform/system_info.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/user_data.h"
#include "engine/time/time.h"
#include "framework/core/event_center.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework_data/save/save_data_manager.h"
#include "game/flow/flow_manager.h"
#include "game/game_controller.h"
#include "game/level/level_manager.h"
#include "game/player/player_data.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"
#include "game/save/level_map_save_data.h"
#include "game/testing/game_fixture.h"
#include "game/utility/game_utility.h"
#include "game/version_data.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

// The recorders capture the fixture and write to its list, so they have to be installed again
// whenever the services are registered anew, as Restart does.
class GameFlowsTest : public testing::GameTest {
  protected:
    // The base set-up comes first. Registering the game services after the recorders would put the
    // real screens back in their place.
    void SetUp() override {
        GameTest::SetUp();
        InstallScreenRecorders();
    }
    // The screens record that they were asked for.
    void InstallScreenRecorders() {
        // An entry is the screen's name, "@" and the scene active at the moment of the request. A
        // screen asked for before its scene has loaded therefore shows the previous scene, as in
        // "DialogueWindow@LogoScene".
        FlowScreens::showTitleView = [this] { shown.push_back("TitleView@" + ActiveScene()); };
        FlowScreens::showMenuView = [this] { shown.push_back("MenuView@" + ActiveScene()); };
        FlowScreens::showGameView = [this] { shown.push_back("GameView@" + ActiveScene()); };
        FlowScreens::showEndingOneView = [this] { shown.push_back("EndingOneView@" + ActiveScene()); };
        FlowScreens::showEndingView = [this] { shown.push_back("EndingView@" + ActiveScene()); };
        FlowScreens::showAntiAddictionView = [this] { shown.push_back("AntiAddictionView@" + ActiveScene()); };
        FlowScreens::openDialogueWindow = [this] { shown.push_back("DialogueWindow@" + ActiveScene()); };
    }
    // The cast yields null for a flow of another type and for no flow at all, so both count as not
    // current.
    template <class F>
    bool IsCurrent() {
        return std::dynamic_pointer_cast<F>(Visitor::Flow()->Current()) != nullptr;
    }
    // What the logo scene's logo component decides once the logo has played.
    static void LogoDone() {
        // The answer stays true until "PlayFirstTime" is stored as "FALSE", which the menu flow
        // does. The title is therefore chosen only before the first visit to the menu.
        if (Visitor::GameController->IsPlayFirstime()) {
            Visitor::Flow()->Change<FlowTitle>();
        } else {
            Visitor::Flow()->Change<FlowMenu>();
        }
    }
    // The fade is tested for null first because it is the launcher that sets it.
    bool Covered() const { return Visitor::CameraFade && Visitor::CameraFade->IsShow(); }
    // Stops this run and starts the program again on the same data folder,
    // as a second start of the game would.
    void Restart(const std::function<void()>& beforeLaunch = nullptr) {
        // The next start sees only what is on disk, so changed values have to be written before
        // the old run is torn down.
        Visitor::SaveData()->SaveDirtyStores();
        // Dropped by hand, because the assignment further down builds the new world before it
        // releases the old one, and two worlds would then exist for a moment.
        world_.reset();
        VyrGame::Visitor::Internal_Reset();
        ResetProcessState();
        // Tests count entries from zero after a restart, so the first run's screens must not
        // remain in the list.
        shown.clear();
        world_ = std::make_unique<engine::World>();
        RegisterGameServices();
        InstallScreenRecorders();  // over the real screens the services install
        // Runs after the old run's last save and before the login loads the stores. A file written
        // here is thus neither overwritten by the old run nor read too late.
        if (beforeLaunch) beforeLaunch();
        Launch();
    }
    std::string Settings(const std::string& key) { return Visitor::SaveData()->Global()->GetString(key, "<none>"); }

    std::vector<std::string> shown;
};

TEST_F(GameFlowsTest, TheLauncherRegistersTheServicesAndStartsTheLogin) {
    // Capturing starts before the launch, since the login logs its success while Launch runs.
    engine::LogCapture log;
    Launch();
    EXPECT_TRUE(Visitor::IsReady);
    ASSERT_NE(Visitor::Level, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LevelManager>(Visitor::Level), nullptr);
    EXPECT_NE(Visitor::GameController, nullptr);
    EXPECT_NE(Visitor::View, nullptr);
    EXPECT_NE(Visitor::Window, nullptr);
    EXPECT_NE(Visitor::Audio, nullptr);
    EXPECT_NE(Visitor::Back, nullptr);
    EXPECT_NE(Visitor::LoginFlow, nullptr);
    EXPECT_TRUE(Visitor::TopPopUiLayer.alive());
    EXPECT_TRUE(Visitor::CanvasRect.alive());
    // The launcher copies this value from the scene camera, so it also shows that a camera was
    // found by the time the launch ended.
    EXPECT_FLOAT_EQ(GameUtility::CameraPreferredOrthoSize, 5.4f);
    // The cover is up from the start; the login has run and its first
    // update changed to the logo.
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(IsCurrent<FlowLogo>());
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "登录成功"));
    EXPECT_TRUE(PlayerData::IsInitialized());
    EXPECT_TRUE(PlayerData::Controlable());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowsTest, FirstStartGoesLoginLogoTitleMenuAndASecondStartSkipsTheTitle) {
    Launch();
    // The login's next frame changes to the logo; the cover fades in for
    // 0.2 s before the logo scene loads, and the logo scene uncovers itself.
    ASSERT_TRUE(StepUntil([&] { return IsCurrent<FlowLogo>(); }, 5));
    // Taken when the logo flow becomes current, not when its scene loads, so the difference
    // measured below is the time spent fading in.
    const double logoEntered = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    // The lower bound allows for rounding only. The upper one allows four frames at 60 per second
    // on top of the fade: 0.2 + 0.067, about 0.267 s.
    EXPECT_GE(engine::Time::time() - logoEntered, 0.2 - 1e-6);
    EXPECT_LE(engine::Time::time() - logoEntered, 0.2 + 4.0 / 60.0);
    ASSERT_TRUE(StepUntil([&] { return !Covered(); }, 30));

    ASSERT_TRUE(Visitor::GameController->IsPlayFirstime());
    LogoDone();
    // Waits for both conditions, since the scene can be active before its view has been asked for.
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "TitleScene" && !shown.empty(); }, 60));
    EXPECT_EQ(shown, (std::vector<std::string>{"TitleView@TitleScene"}));  // "Empty" was never loaded

    Visitor::Flow()->Change<FlowMenu>();
    // The list still holds the title's entry, so the menu is there once the size reaches two.
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 2; }, 60));
    EXPECT_EQ(shown.back(), "MenuView@MenuScene");
    EXPECT_EQ(Settings("PlayFirstTime"), "FALSE");

    // Nothing but the saved files carries over. The stored "FALSE" makes LogoDone pick the menu,
    // and the title view never enters the new list.
    Restart();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    EXPECT_FALSE(Visitor::GameController->IsPlayFirstime());
    LogoDone();
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }, 60));
    EXPECT_EQ(shown, (std::vector<std::string>{"MenuView@MenuScene"}));
}

TEST_F(GameFlowsTest, TheMenuGivesControlAndClearsThePoolsOnceLoaded) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    // Control and music name are set to the opposite of what is expected at the end, so the checks
    // pass only if the menu really changes them.
    PlayerData::BanControl();
    PlayerData::Instance().MainBGM = "BGM_03_Vibe_Progressive";
    int clears = 0;
    VyrGame::EventHandle<> onClear([&] { ++clears; });
    Visitor::EventCenter().AddListener("ClearPoolCache", onClear);
    Visitor::Flow()->Change<FlowMenu>();
    // The flow change alone must not post the event. It comes with the loaded menu scene, and
    // exactly once.
    EXPECT_EQ(clears, 0);
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }, 60));
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(PlayerData::Controlable());
    EXPECT_EQ(PlayerData::Instance().MainBGM, "");
    // Not the ending music: "FirstToL19" stays unset.
    EXPECT_EQ(GlobalSaveData::Instance().Get("FirstToL19"), "");
}

TEST_F(GameFlowsTest, TheFirstReturnDuringTheEndingMusicDelaysTheMenuMusicOnce) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    // The test catalogue has no clips, so each music request logs its id.
    const std::string menuMusic = "播放音频项未配置:BGM_01_Piano_Cello_Voice";
    for (int visit = 0; visit < 2; ++visit) {
        // A new capture for each visit starts the count at zero, which is why one request is
        // expected both times.
        engine::LogCapture log;
        // Set again for the second visit, so that what differs between the two is the stored
        // "FirstToL19": unset before the first and "False" before the second.
        PlayerData::Instance().MainBGM = "BGM_07_Sad_Piano_GuitarSolo";
        const std::size_t before = shown.size();
        Visitor::Flow()->Change<FlowMenu>();
        ASSERT_TRUE(StepUntil([&] { return shown.size() > before; }, 60));
        EXPECT_EQ(GlobalSaveData::Instance().Get("FirstToL19"), "False");
        if (visit == 0) {
            EXPECT_EQ(log.Count(menuMusic), 0) << "the ending music goes on";
            // The delay is 5 s, or 300 frames at 60 per second. After 298 frames the music must
            // still wait; three more make 301 and pass the limit.
            Step(5 * 60 - 2);
            EXPECT_EQ(log.Count(menuMusic), 0);
            Step(3);
        }
        // On the second visit no frames are stepped after the view appears, so the request must
        // already have been made without a delay.
        EXPECT_EQ(log.Count(menuMusic), 1) << "visit " << visit;
    }
}

TEST_F(GameFlowsTest, ANewGameRewritesTheMainFileAtOnceAndLoadsTheFirstLevel) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    // Leftovers of an earlier game: a plain value in the main store, a door, a held prop and
    // banned control. The new game has to clear them all.
    Visitor::SaveData()->Default()->SetString("L_3_DeerTaps", "3");
    DoorsSaveData::Instance().Set("L_1_wRight", 2);
    GlobalSaveData::Instance().Set("PropID", "4");
    // This value lies in the settings store, which a new game does not empty, so it must still be
    // found in that file afterwards.
    Visitor::SaveData()->Global()->SetString("PlayFirstTime", "FALSE");
    PlayerData::BanControl();

    Visitor::GameController->StartNewGame();
    // Written before any frame passes.
    const std::string main = Read(SaveFile("savedata.sav"));
    // A section is saved as JSON text inside a JSON string, so an empty one appears as the quoted
    // text "{}" and not as a bare object.
    for (const char* section : {"Doors_Savedata", "MiniGame_Savedata", "Prop_Savedata", "PropBackpack_Savedata",
                                "Anim_Savedata", "MiniGameInput_Savedata", "Global_Savedata"}) {
        EXPECT_NE(main.find(std::string("\"") + section + "\":\"{}\""), std::string::npos) << section << " in " << main;
    }
    // The level map is not empty after the reset: it already names the first level, with no level
    // unlocked. Its inner quotes carry backslashes because the section is text within the file's
    // own JSON.
    EXPECT_NE(main.find(R"("LevelMap_Savedata":"{\"currentLevel\":\"Level_0\",\"unlockedLevel\":[]}")"),
              std::string::npos)
        << main;
    EXPECT_EQ(main.find("L_3_DeerTaps"), std::string::npos);
    EXPECT_NE(Read(SaveFile("settings.sav")).find("PlayFirstTime"), std::string::npos)
        << "the settings store is written at once too";
    EXPECT_TRUE(PlayerData::Controlable());

    // The dialogue window opens before the level has loaded.
    EXPECT_EQ(shown, (std::vector<std::string>{"DialogueWindow@LogoScene"}));
    // The second entry is the game view, which is asked for only when the level scene is active.
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 2; }, 60));
    EXPECT_EQ(shown.back(), "GameView@Level_0");
    EXPECT_TRUE(Visitor::GameController->ContainsGame());
    // On disk as soon as the level is there, long before the next automatic
    // save: a stop now still lets the menu resume the new game.
    EXPECT_NE(Read(SaveFile("settings.sav")).find(R"("ContainsGame":"TRUE")"), std::string::npos)
        << Read(SaveFile("settings.sav"));
}

TEST_F(GameFlowsTest, ContinueLoadsTheSavedLevelAndAnEmptyOneStartsAtTheFirst) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    LevelMapSaveData::Instance().EnterLevel("Level_1");
    Visitor::GameController->ContinueGame();
    // A continue adds two entries, the dialogue window and the game view. The list therefore
    // reaches two after the first call and four after the second.
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 2; }, 60));
    EXPECT_EQ(shown.back(), "GameView@Level_1");
    LevelMapSaveData::Instance().SetCurrentLevel("");
    Visitor::GameController->ContinueGame();
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 4; }, 60));
    EXPECT_EQ(shown.back(), "GameView@Level_0");
}

// A saved current level that names a scene which is no level (the launcher,
// a menu, an ending, a scene not in the build) starts the first level.
TEST_F(GameFlowsTest, ContinueStartsAtTheFirstLevelWhenTheSavedOneIsNoLevel) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    std::size_t expected = 0;
    // The names fail for different reasons: scenes that are no levels, the two endings, a level
    // that is not in the build, and a path that merely ends in a valid level name.
    for (const char* saved : {"Launcher", "MenuScene", "Level_20", "Level_19", "Level_99", "../Level_0"}) {
        engine::LogCapture log;
        LevelMapSaveData::Instance().SetCurrentLevel(saved);
        Visitor::GameController->ContinueGame();
        expected += 2;
        // Waits for the entry count and not for the scene, because from the second name on Level_0
        // is already active from the round before.
        ASSERT_TRUE(StepUntil([&] { return shown.size() == expected; }, 60)) << saved;
        EXPECT_EQ(shown.back(), "GameView@Level_0") << saved;
        EXPECT_EQ(ActiveScene(), "Level_0") << saved;
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, std::string("The saved current level \"") + saved +
                                                           "\" is not a level; starting at Level_0"))
            << saved;
    }
}

// A first scene given on the command line plays as a level through the
// launcher when it is a showcase, a preview or a level; the endings and
// every other scene load as they are.
TEST(FirstSceneRoute, LevelsShowcasesAndPreviewsGoThroughTheLauncher) {
    // An empty "loaded" means that the build list's first scene starts. "Level" without the
    // underscore does not match the "Level_" prefix, so it loads as it is.
    const struct {
        const char* firstScene;
        const char* loaded;
        const char* startLevel;
    } cases[] = {
        {"Showcase_Hands", "", "Showcase_Hands"}, {"Scenery_Level_1", "", "Scenery_Level_1"},
        {"Level_p11", "", "Level_p11"},           {"Level_20", "Level_20", ""},
        {"Level_19", "Level_19", ""},             {"LauncherCN", "LauncherCN", ""},
        {"", "", ""},                             {"Level", "Level", ""},
    };
    for (const auto& c : cases) {
        // The old value shows that startLevel is replaced on every call: for "Level_20" it must
        // end up empty, not stay "stale".
        FlowMainGame::startLevel = "stale";
        EXPECT_EQ(FlowMainGame::RouteFirstScene(c.firstScene), c.loaded) << c.firstScene;
        EXPECT_EQ(FlowMainGame::startLevel, c.startLevel) << c.firstScene;
    }
    // The member is static and outlives this test. A name left in it would be played in place of
    // the saved level by a later test in the same process.
    FlowMainGame::startLevel.clear();
}

TEST_F(GameFlowsTest, RoundsFollowTheFirstEndingAndAResetReturnsToRoundOne) {
    Launch();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "LogoScene"; }, 60));
    GameController& controller = *Visitor::GameController;

    // Round 1's ending scene.
    Visitor::Flow()->Change<FlowEnding>();
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }, 60));
    EXPECT_EQ(shown.back(), "EndingOneView@Level_20");

    // A first new game stays in round 1.
    controller.DeleteData();
    // "ClearGameOne" is not unlocked yet, so the reset stores no round at all and the default
    // comes back.
    EXPECT_EQ(Settings("Round"), "<none>");
    // After the first ending the next new game is round 2, keeping its mark.
    MiniGameSaveData::Instance().Unlock("ClearGameOne");
    // Unlocked as a contrast: the reset empties the main store and puts back only "ClearGameOne",
    // so this mark must be gone.
    MiniGameSaveData::Instance().Unlock("ClearGameTwo");
    controller.DeleteData();
    EXPECT_EQ(Settings("Round"), "2");
    EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock("ClearGameOne"));
    EXPECT_FALSE(MiniGameSaveData::Instance().IsUnlock("ClearGameTwo"));
    EXPECT_EQ(GlobalSaveData::Instance().Get("PropID"), "None");
    EXPECT_NE(Read(SaveFile("settings.sav")).find(R"("Round":"2")"), std::string::npos);
    EXPECT_NE(Read(SaveFile("savedata.sav")).find(R"(ClearGameOne)"), std::string::npos);
    // The mark that was put back sets round 2 again, so further new games do not fall back to
    // round 1.
    controller.DeleteData();
    EXPECT_EQ(Settings("Round"), "2");

    // The same flow as at the start of the test, but round 2 is stored now, so it loads the other
    // ending scene.
    Visitor::Flow()->Change<FlowEnding>();
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 2; }, 60));
    EXPECT_EQ(shown.back(), "EndingView@Level_19");

    // The reset must treat these two differently: "PlayFirstTime" stays as it is, while
    // "ContainsGame" turns to "FALSE".
    Visitor::SaveData()->Global()->SetString("PlayFirstTime", "FALSE");
    Visitor::SaveData()->Global()->SetString("ContainsGame", "TRUE");
    int deleted = 0;
    VyrGame::EventHandle<> onDeleted([&] { ++deleted; });
    Visitor::EventCenter().AddListener("SaveDataDeleted", onDeleted);
    controller.ResetGameData();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(Settings("Round"), "1");
    EXPECT_FALSE(controller.ContainsGame());
    EXPECT_FALSE(controller.IsPlayFirstime());
    // Unlike DeleteData, this reset does not put the mark back, so the next new game stays in
    // round 1.
    EXPECT_FALSE(MiniGameSaveData::Instance().IsUnlock("ClearGameOne"));
    EXPECT_NE(Read(SaveFile("settings.sav")).find(R"("ContainsGame":"FALSE")"), std::string::npos);
}

TEST_F(GameFlowsTest, HealthModeRoutesTheLoginThroughTheHealthAdvice) {
    // Set before the launch, because the login reads it when it chooses between the health advice
    // and the logo.
    VersionData::healthMode = true;
    Launch();
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }, 60));
    EXPECT_TRUE(IsCurrent<FlowAntiAddiction>());
    EXPECT_EQ(shown.back(), "AntiAddictionView@AntiAddictionScene");
    int closed = 0;
    FlowScreens::closeAntiAddictionView = [&] { ++closed; };
    Visitor::Flow()->Change<FlowLogo>();
    // Waits for the closing call, which shows that the logo flow has dealt with the health-advice
    // view. The cover has to be still up at that point.
    ASSERT_TRUE(StepUntil([&] { return closed == 1; }, 60));
    EXPECT_EQ(ActiveScene(), "LogoScene");
    EXPECT_TRUE(Covered()) << "the health-advice view uncovers the screen, not the logo flow";
}

TEST_F(GameFlowsTest, AFailedLoginStaysInTheLoginFlow) {
    // A settings file that cannot be moved aside: a folder in its place.
    std::filesystem::create_directories(SaveFile("settings.sav") / "blocked");
    engine::LogCapture log;
    Launch();
    // Thirty frames give a login that did succeed ample time to leave its flow, so staying there
    // means something.
    Step(30);
    // If the login can cope with the folder there is no failure to examine, so the test is skipped
    // instead of failing.
    if (!log.Contains("登录失败：")) GTEST_SKIP() << "the login recovered from the blocked file";
    EXPECT_TRUE(IsCurrent<FlowLogin>());
    EXPECT_FALSE(PlayerData::IsInitialized());
    EXPECT_EQ(ActiveScene(), "Launcher");
}

TEST_F(GameFlowsTest, TheLoginAppliesTheStoredVolumesAndPicksALanguageOnce) {
    struct Case {
        engine::SystemLanguage device;
        std::string stored;  // "Current_Language" in the settings file, "" for none
        VyrGame::LanguageId expected;
    };
    // The last row has a device language that alone would give Chinese, so the English result
    // shows that the stored "10" takes precedence.
    const Case cases[] = {
        {engine::SystemLanguage::ChineseSimplified, "", VyrGame::LanguageId::Chinese},
        {engine::SystemLanguage::German, "", VyrGame::LanguageId::English},  // not in the table: its first row
        {engine::SystemLanguage::ChineseSimplified, "10", VyrGame::LanguageId::English},
    };
    for (const Case& c : cases) {
        engine::SystemInfo::SetLanguageOverride(c.device);
        // The object is left open so that the language can be added. The closing brace follows at
        // the write, giving for the last row MusicVolume 0.25, SoundVolume 0.5 and
        // Current_Language "10".
        std::string settings = R"({"MusicVolume":"0.25","SoundVolume":"0.5")";
        if (!c.stored.empty()) settings += R"(,"Current_Language":")" + c.stored + "\"";
        Restart([&] { Write(SaveFile("settings.sav"), settings + "}"); });
        EXPECT_FLOAT_EQ(Visitor::UserData()->MusicVolume(), 0.25f);
        EXPECT_FLOAT_EQ(Visitor::UserData()->SoundVolume(), 0.5f);
        EXPECT_EQ(Visitor::UserData()->LanguageId(), static_cast<int>(c.expected));
        ASSERT_NE(Visitor::Localization(), nullptr);
        EXPECT_TRUE(Visitor::Localization()->IsInit());
    }
    // The override belongs to the process, not to the world, and would otherwise steer the
    // language choice of later tests.
    engine::SystemInfo::SetLanguageOverride(std::nullopt);
}

TEST_F(GameFlowsTest, TheLoginRepairsAHeldPropThatIsNotInTheBar) {
    Write(SaveFile("savedata.sav"),
          R"({"Global_Savedata":"{\"PropID\":\"4\",\"FirstToL19\":\"False\"}","PropBackpack_Savedata":"{}"})");
    Launch();
    // Prop 4 is held but the bar is empty, so the login replaces it with "None". The other value
    // of the section shows that the rest is left alone.
    EXPECT_EQ(GlobalSaveData::Instance().Get("PropID"), "None");
    EXPECT_EQ(GlobalSaveData::Instance().Get("FirstToL19"), "False");
}

TEST_F(GameFlowsTest, SectionsKeepTheirKeysInTheOrderTheyCameInOnDisk) {
    // The backslashes are part of the raw strings: a section is stored as text within JSON, so its
    // own quotes are escaped in the file.
    const std::string item4 = R"({\"propID\":\"4\",\"usageCount\":1})";
    const std::string item12 = R"({\"propID\":\"12\",\"usageCount\":2})";
    const std::string item1 = R"({\"propID\":\"1\",\"usageCount\":1})";
    // The order 4, 12, 1 is neither sorted by number (1, 4, 12) nor by text (1, 12, 4), so a store
    // that sorts its keys would be noticed.
    Write(SaveFile("savedata.sav"), R"({"PropBackpack_Savedata":"{\"4\":)" + item4 + R"(,\"12\":)" + item12 +
                                        R"(,\"1\":)" + item1 + R"(}","Global_Savedata":"{\"PropID\":\"1\"}"})");
    Launch();
    // The title prop leaves the bar; the held prop becomes the bar's first.
    Visitor::GameController->FixData();
    EXPECT_EQ(GlobalSaveData::Instance().Get("PropID"), "4");
    // Saves at once, so that the file can be compared without waiting for an automatic save.
    Visitor::SaveData()->SaveNow();
    std::string main = Read(SaveFile("savedata.sav"));
    EXPECT_NE(main.find(R"("PropBackpack_Savedata":"{\"4\":)" + item4 + R"(,\"12\":)" + item12 + R"(}")"),
              std::string::npos)
        << main;
    // A key removed and added again goes last.
    PropBackpackSaveData::Instance().RemoveProp("4");
    // Prop 4 comes back behind 12. A sort by number would give 4, 12 again, so this check and the
    // one before together rule out both kinds of sorting.
    PropBackpackSaveData::Instance().Set("4", PropBackpackItem{"4", 1});
    Visitor::SaveData()->SaveNow();
    main = Read(SaveFile("savedata.sav"));
    EXPECT_NE(main.find(R"("PropBackpack_Savedata":"{\"12\":)" + item12 + R"(,\"4\":)" + item4 + R"(}")"),
              std::string::npos)
        << main;
}

TEST_F(GameFlowsTest, ACorruptSectionStartsEmptyWithAnErrorAndTheLoginGoesOn) {
    // The file itself is valid JSON and only the text of one section is broken, so the doors next
    // to it must still load with their value 2.
    Write(SaveFile("savedata.sav"), R"({"Global_Savedata":"{not json","Doors_Savedata":"{\"L_1_wRight\":2}"})");
    engine::LogCapture log;
    Launch();
    EXPECT_TRUE(PlayerData::IsInitialized());
    EXPECT_TRUE(log.Contains("Save section Global_Savedata: the saved text cannot be read"));
    EXPECT_EQ(GlobalSaveData::Instance().Get("FirstToL19"), "");
    EXPECT_EQ(DoorsSaveData::Instance().Get("L_1_wRight"), 2);
}

TEST_F(GameFlowsTest, FixDataLetsTheTitlePropBePlayedAgain) {
    Launch();
    struct Case {
        std::vector<std::string> bar;
        std::string expected;
    };
    // With an empty bar there is no prop to hold, so an empty id is expected. With 1, 4 and 7 the
    // title prop is removed first and 4 becomes the first one left.
    for (const Case& c : {Case{{}, ""}, Case{{"1", "4", "7"}, "4"}}) {
        PropSaveData::Instance().Set("1", true);
        // Prop 2 has nothing to do with the title and must survive the repair.
        PropSaveData::Instance().Set("2", true);
        for (const std::string& id : c.bar) PropBackpackSaveData::Instance().Set(id, PropBackpackItem{id, 1});
        MiniGameSaveData::Instance().Unlock("L_Title_Use_Light");
        AnimSaveData::Instance().Set("L_Title_Use_Light", 1);
        GlobalSaveData::Instance().Set("PropID", "1");
        Visitor::GameController->FixData();
        EXPECT_EQ(GlobalSaveData::Instance().Get("PropID"), c.expected);
        EXPECT_FALSE(PropSaveData::Instance().Contains("1"));
        EXPECT_TRUE(PropSaveData::Instance().Contains("2"));
        EXPECT_FALSE(PropBackpackSaveData::Instance().Contains("1"));
        EXPECT_FALSE(MiniGameSaveData::Instance().IsUnlock("L_Title_Use_Light"));
        EXPECT_FALSE(AnimSaveData::Instance().Contains("L_Title_Use_Light"));
        // Empties the bar, so that its contents come from a case's own list alone.
        PropBackpackSaveData::Instance().Data().Clear();
    }
}

TEST_F(GameFlowsTest, TipsAndTheExitConfirmationGoThroughTheirScreens) {
    Launch();
    GameController& controller = *Visitor::GameController;
    controller.ShowTip("2001");  // no tip banner yet: dropped
    std::vector<std::string> tips;
    GameController::showTip = [&](const std::string& key) { tips.push_back(key); };
    controller.ShowTip("2001");
    EXPECT_EQ(tips, (std::vector<std::string>{"2001"}));

    std::function<void()> confirm;
    // Keeps the callback instead of calling it, so the test can look at the state between the
    // question and the answer.
    GameController::showConfirm = [&](const std::string& key, std::function<void()> onConfirm) {
        tips.push_back("confirm:" + key);
        confirm = std::move(onConfirm);
    };
    // A value not yet written, by which the file later shows that confirming saves before it
    // quits.
    Visitor::SaveData()->Default()->SetString("Test", "1");
    controller.Exit();
    EXPECT_EQ(tips.back(), "confirm:1010");
    // Asking alone must not quit; the request comes with the callback.
    EXPECT_FALSE(engine::Application::QuitRequested());
    ASSERT_TRUE(confirm);
    confirm();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_NE(Read(SaveFile("savedata.sav")).find(R"("Test":"1")"), std::string::npos);
}

TEST_F(GameFlowsTest, QuitWritesTheDirtyStoresBeforeExiting) {
    Launch();
    Visitor::SaveData()->Global()->SetString("PlayFirstTime", "FALSE");
    // Quit does not touch the stores itself, so the value can reach the file only through the
    // engine's handling of the request.
    Visitor::GameController->Quit();
    Step();
    EXPECT_NE(Read(SaveFile("settings.sav")).find(R"("PlayFirstTime":"FALSE")"), std::string::npos);
}

}  // namespace
}  // namespace Brinmor4
