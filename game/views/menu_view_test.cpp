/*
 * Drives the real menu over the game's start-up road: a test launches to the logo, steps on to the
 * menu and presses buttons by their collector key. Results are read from the current flow, the
 * cover, the save stores and the log. Several checks come in pairs, one straight after the press
 * and one after stepping, because a covered change lands only when the 0.2 s fade is over.
 */
#include "game/views/menu_view.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/input/ui_event_system.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_hit_tester.h"
#include "framework/core/event_center.h"
#include "framework/ui/window_manager.h"
#include "framework_data/save/save_data_manager.h"
#include "game/achievement/achievement_view.h"
#include "game/save/global_save_data.h"
#include "game/views/game_view.h"
#include "game/views/testing/views_fixture.h"
#include "game/views/title_view.h"
#include "game/windows/confirm_window.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class MenuViewTest : public testing::ViewsTest {
  protected:
    // Reaches the menu; with `savedGame` the settings say a game is saved and
    // the main store holds a value of it.
    void GoToMenu(bool savedGame) {
        LaunchToLogo();
        // Written after the launch and before the menu is shown, since OnShowed reads the saved
        // state to colour the resume label.
        if (savedGame) {
            Visitor::SaveData()->Global()->SetString("ContainsGame", "TRUE");
            Visitor::SaveData()->Default()->SetString("Progress", "kept");
        }
        GoTo<FlowMenu, MenuView>();
        view = MenuView::Instance();
    }
    engine::Button* Button(const std::string& key) const {
        return view->GetComponent<VyrGame::ReferenceCollector>()->Get<engine::Button>(key);
    }
    void Press(const std::string& key) const {
        engine::Button* button = Button(key);
        // A failed assertion here ends only Press, not the test that called it.
        ASSERT_NE(button, nullptr) << key;
        button->Press();
    }
    // The fallback text tells a dropped key from a stored empty one.
    static std::string Saved() { return Visitor::SaveData()->Default()->GetString("Progress", "<none>"); }
    static bool ConfirmOpen() { return Visitor::Window->IsOpened<ConfirmWindow>(); }

    // Set by GoToMenu, which must run before Button or Press.
    std::shared_ptr<MenuView> view;
};

TEST_F(MenuViewTest, StartWithoutASavedGameStartsAtOnceWithoutTheMenusCover) {
    GoToMenu(false);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    Press("StartBtn");
    // The new game has begun in the same call; only the level manager's own
    // cover runs, and no question was asked.
    EXPECT_TRUE(IsFlow<FlowMainGame>());
    EXPECT_FALSE(ConfirmOpen());
    ASSERT_TRUE(StepUntil([] { return GameView::Instance()->IsShowed() && Uncovered(); }));
    EXPECT_EQ(ActiveScene(), "Level_0");
    // The settings began without a saved game, so starting one must have written this.
    EXPECT_EQ(Visitor::SaveData()->Global()->GetString("ContainsGame", ""), "TRUE");
}

TEST_F(MenuViewTest, StartWithASavedGameAsksFirstAndCancellingChangesNothing) {
    GoToMenu(true);
    Press("StartBtn");
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    EXPECT_EQ(ConfirmWindow::Instance()->contentLabel->CurrentText(),
              "Start a new game? Your saved progress will be lost.");
    ConfirmWindow::Instance()->OnCancelBtnClick();
    // 30 frames are 0.5 s at 60 frames per second, longer than the 0.2 s cover, so a new game
    // started by cancelling would show up in the checks below.
    Step(30);
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_TRUE(IsFlow<FlowMenu>());
    EXPECT_TRUE(MenuView::Instance()->IsShowed());
    EXPECT_EQ(Saved(), "kept");
    EXPECT_EQ(Visitor::SaveData()->Global()->GetString("ContainsGame", ""), "TRUE");
    EXPECT_TRUE(Uncovered());
}

TEST_F(MenuViewTest, ConfirmingTheNewGameCoversTheScreenFirstThenDropsTheSavedGame) {
    GoToMenu(true);
    Press("StartBtn");
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    ConfirmWindow::Instance()->OnConfirmBtnClick();
    // Right after confirming, the flow and the save are untouched; both change only when the cover
    // completes.
    EXPECT_TRUE(IsFlow<FlowMenu>());
    EXPECT_EQ(Saved(), "kept");
    // The cover takes about 12 frames, so 30 leave some room. Stepping stops as soon as the flow
    // has changed, which makes the alpha below the one at the moment of the change.
    ASSERT_TRUE(StepUntil([] { return IsFlow<FlowMainGame>(); }, 30));
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_EQ(Saved(), "<none>");
}

TEST_F(MenuViewTest, ResumeIsGreyAndDoesNothingWithoutASavedGame) {
    struct Case {
        bool savedGame;
        engine::Color colour;
    };
    // The order matters: the first case launches the game and fills `view`, the second goes on
    // from that same menu and ends by leaving it.
    for (const Case& c : {Case{false, MenuView::kResumeDisabled}, Case{true, MenuView::kResumeEnabled}}) {
        SCOPED_TRACE(c.savedGame);
        if (c.savedGame) {
            Visitor::SaveData()->Global()->SetString("ContainsGame", "TRUE");
            // The label's colour is set in OnShowed, so the menu has to be shown again to pick up
            // the new setting.
            Visitor::View->ChangeView(MenuView::Instance());
            ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed(); }));
        } else {
            GoToMenu(false);
        }
        ASSERT_NE(view->resumeText, nullptr);
        EXPECT_EQ(view->resumeText->color(), c.colour);
        Press("ResumeBtn");
        // Read in the same call as the press: resuming does not wait for a cover of the menu's.
        EXPECT_EQ(IsFlow<FlowMainGame>(), c.savedGame);
        Step(2);
        EXPECT_FALSE(ConfirmOpen());
        // With a saved game the flow has left the menu, so the cover is checked only in the other
        // case.
        if (!c.savedGame) {
            EXPECT_TRUE(Uncovered());
        }
    }
}

// Options, achievements and the title cover the screen for 0.2 s first; a
// screen whose template is missing leaves it uncovered again.
TEST_F(MenuViewTest, CoveredChangesRunOnlyOnceTheCoverIsUp) {
    GoToMenu(false);
    // The achievements view comes in only once the cover is up.
    Press("AchievementBtn");
    // Starts outside the 0 to 1 range of an alpha, so a value that was never recorded cannot pass
    // for a full cover.
    float alphaWhenChanged = -1.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!Visitor::View->IsCurrentView<AchievementView>()) return false;
            // Recorded inside the condition, in the first frame that has the new view.
            alphaWhenChanged = CoverAlpha();
            return true;
        },
        20));
    EXPECT_FLOAT_EQ(alphaWhenChanged, 1.0f);
    ASSERT_TRUE(StepUntil([] { return AchievementView::Instance()->IsShowed() && Uncovered(); }, 30));
    AchievementView::Instance()->OnBackBtnClick();
    // The menu must be back and uncovered before the next press, or the cover of this change would
    // blur the result of the next.
    ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed() && Uncovered(); }, 60));

    // This content has no options template: the error names it and the
    // menu comes back uncovered.
    log.Clear();
    Press("OptionBtn");
    // Covering and uncovering take about 12 frames each, so each wait gets its own limit of 20.
    EXPECT_TRUE(StepUntil(
        [&] { return log.Has(engine::LogLevel::Error, "MenuView: the screen View/OptionView cannot be shown"); }, 20));
    EXPECT_TRUE(StepUntil([] { return Uncovered(); }, 20));
    // The failed change never reached ChangeView, so the menu was not replaced.
    EXPECT_TRUE(MenuView::Instance()->IsShowed());
    log.Clear();

    Press("TitleBtn");
    EXPECT_TRUE(IsFlow<FlowMenu>());
    ASSERT_TRUE(StepUntil([] { return IsFlow<FlowTitle>(); }, 20));
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    ASSERT_TRUE(StepUntil([] { return TitleView::Instance()->IsShowed() && Uncovered(); }));
}

TEST_F(MenuViewTest, QuitAndTheBackKeyEndTheGameAndTheMakersButtonOpensItsDownloadPage) {
    GoToMenu(false);
    // Its handler is empty: the single opened address and the absent quit request below show that
    // this press caused neither.
    Press("LogoutBtn");
    Press("TarvelGamesBtn");
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
    const std::string url = engine::Application::OpenedURLs().back();
    // rfind with position 0 matches only at the start, so this is a prefix test. Only the scheme
    // and the path's end are fixed here, not the host.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("/download/index.html")) << url;
    EXPECT_FALSE(engine::Application::QuitRequested());

    Press("QuitBtn");
    EXPECT_TRUE(engine::Application::QuitRequested());
    // Clears the first quit request; otherwise the check after the back key would pass on the
    // button's request.
    engine::Application::ResetForTests();
    engine::InputInjector::Back();
    // Injected input is handled while frames run, unlike Press, which calls the button directly.
    Step(3);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(ConfirmOpen());
}

TEST_F(MenuViewTest, ShowingTheMenuClosesPopUpsAndFreesHiddenScreensAfterAMoment) {
    LaunchToLogo();
    GoTo<FlowTitle, TitleView>();
    // Holding the pointer keeps the title's object readable after the cache has dropped it.
    std::shared_ptr<TitleView> title = TitleView::Instance();
    int popUpsClosed = 0;
    VyrGame::EventHandle<> onClosed([&popUpsClosed] { ++popUpsClosed; });
    // Added before the flow changes, so the event posted by the menu's OnShowed is counted. The
    // literal name also pins the value of the constant used there.
    Visitor::EventCenter().AddListener("PopUpClosed", onClosed);
    Visitor::Flow()->Change<FlowMenu>();
    ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed(); }));
    EXPECT_EQ(popUpsClosed, 1);
    EXPECT_FALSE(title->IsDistroyed());
    // 0.2 s is 12 frames, plus 2 to spare: 14 in all. The title was still alive just before, which
    // shows that the clean-up is delayed.
    Step(static_cast<int>(0.2 * 60) + 2);
    EXPECT_TRUE(title->IsDistroyed());
    EXPECT_FALSE(MenuView::Instance()->IsDistroyed());
    // The handle and its counter are locals, so the listener is removed before they go out of
    // scope.
    Visitor::EventCenter().RemoveListener("PopUpClosed", onClosed);
}

// Every button of the menu template answers a tap at its own centre.
TEST_F(MenuViewTest, EachButtonIsTheTopmostObjectAtItsCentre) {
    GoToMenu(false);
    engine::SceneObject* canvas = engine::SceneObject::Find("Launcher/RootCanvas");
    ASSERT_NE(canvas, nullptr);
    // Press skips hit testing, so the canvas gets a hit tester and the scene an event system just
    // for this test.
    canvas->AddComponent<engine::UiHitTester>();
    auto* events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::UiEventSystem>();
    Step();
    for (const char* key : {"StartBtn", "ResumeBtn", "OptionBtn", "AchievementBtn", "TitleBtn", "QuitBtn",
                            "LogoutBtn", "TarvelGamesBtn"}) {
        SCOPED_TRACE(key);
        engine::Button* button = Button(key);
        ASSERT_NE(button, nullptr);
        engine::Vector2 centre;
        ASSERT_TRUE(engine::InputInjector::ScreenPointOf(button->sceneObject(), centre));
        engine::SceneObject* hit = events->PickTopmost(centre);
        ASSERT_NE(hit, nullptr);
        // The topmost object may be a child of the button, such as its label, so the search climbs
        // to the nearest ancestor with a Button. If there is none, `hit` ends as null and the
        // comparison fails, as it does when another button lies on top.
        while (hit != nullptr && hit->GetComponent<engine::Button>() == nullptr)
            hit = hit->transform().parent() ? &hit->transform().parent()->sceneObject() : nullptr;
        EXPECT_EQ(hit, &button->sceneObject());
    }
}

}  // namespace
}  // namespace Brinmor4
