/*
 * Plays the game view inside the running flows: buttons and back key with and without control, the
 * fades of the button group, a map that cannot be shown, and the end of a destroyed view's
 * listeners. Tests start with GoToGame, which brings up the main game flow and keeps the view, and
 * then drive it through Press, the back key or PlayerData.
 */
#include "game/views/game_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "framework/ui/window_manager.h"
#include "game/player/player_data.h"
#include "game/views/menu_view.h"
#include "game/views/testing/views_fixture.h"
#include "game/map/map_window.h"
#include "game/windows/confirm_window.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class GameViewTest : public testing::ViewsTest {
  protected:
    void GoToGame() {
        LaunchToLogo();
        GoTo<FlowMainGame, GameView>();
        view = GameView::Instance();
    }
    void Press(const std::string& key) const {
        auto* button = view->GetComponent<VyrGame::ReferenceCollector>()->Get<engine::Button>(key);
        // A fatal check leaves only this helper, not the calling test, but it does keep a missing
        // button from being pressed.
        ASSERT_NE(button, nullptr) << key;
        button->Press();
    }
    // Returns -1 for a missing group, a value that no expected alpha matches, so the comparison
    // fails without reading a null pointer.
    float GroupAlpha() const { return view->ButtonGroup() ? view->ButtonGroup()->alpha() : -1.0f; }
    static bool ConfirmShown() { return ConfirmWindow::Instance()->IsShowed(); }

    static bool MapOpen() { return Visitor::Window->IsOpened<MapWindow>(); }

    std::shared_ptr<GameView> view;
};

TEST_F(GameViewTest, WithoutControlTheButtonsFadeOutAndIgnoreTapsButTheBackKeyStillAsks) {
    GoToGame();
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
    PlayerData::BanControl();
    // The fade lasts 0.3 s, which is 18 frames at 60 a second; one more makes sure it has ended.
    Step(static_cast<int>(0.3 * 60) + 1);
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);

    Press("BackBtn");
    Press("MapBtn");
    Step(2);
    // The two presses changed neither the flow nor the windows, although the buttons were pressed
    // directly.
    EXPECT_TRUE(IsFlow<FlowMainGame>());
    EXPECT_FALSE(MapOpen());

    engine::InputInjector::Back();
    ASSERT_TRUE(StepUntil([] { return ConfirmShown(); }, 60));
    EXPECT_EQ(ConfirmWindow::Instance()->contentLabel->CurrentText(), "Leave the level and return to the menu?");
    // Confirming changes the flow within the call, so the next line needs no step.
    ConfirmWindow::Instance()->OnConfirmBtnClick();
    EXPECT_TRUE(IsFlow<FlowMenu>());
    ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed() && Uncovered(); }));
}

TEST_F(GameViewTest, WithControlBackGoesToTheMenuAtOnceAndMapOpensTheMap) {
    GoToGame();
    Press("MapBtn");
    EXPECT_TRUE(MapOpen());
    // Closes the map first, so that the window check at the end concerns the back button alone.
    Visitor::Window->CloseAll(false);
    Press("BackBtn");
    EXPECT_TRUE(IsFlow<FlowMenu>());
    EXPECT_FALSE(Visitor::Window->IsOpened<ConfirmWindow>());
}

TEST_F(GameViewTest, AMapWithoutItsTemplateIsLoggedAndTheLevelStaysPlayable) {
    // Removed before the game starts, so that opening the map finds no template.
    std::filesystem::remove(ContentRoot() / "View/MapWindow.template.json");
    GoToGame();
    Press("MapBtn");
    Step(5);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "MapWindow: the screen View/MapWindow cannot be shown"));
    EXPECT_TRUE(IsFlow<FlowMainGame>());
    EXPECT_TRUE(Uncovered());
    Press("BackBtn");
    EXPECT_TRUE(IsFlow<FlowMenu>());
}

TEST_F(GameViewTest, TheLatestChangeOfControlDecidesTheButtonsAlpha) {
    GoToGame();
    PlayerData::BanControl();
    // Five of the 18 frames leave the fade-out unfinished when control returns. Were the old tween
    // not killed, it could still pull the alpha towards 0.
    Step(5);
    PlayerData::GainControl();
    Step(static_cast<int>(0.3 * 60) + 2);
    EXPECT_FLOAT_EQ(GroupAlpha(), 1.0f);
    // Both changes fall into one frame, and the later one must win.
    PlayerData::GainControl();
    PlayerData::BanControl();
    Step(static_cast<int>(0.3 * 60) + 2);
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);
}

// The menu's cache clean destroys the hidden game view; its handlers go
// with it and the next game view listens alone.
TEST_F(GameViewTest, AGameViewFreedByTheMenuNoLongerListens) {
    GoToGame();
    // This reference keeps the C++ object alive after the view is destroyed, so its state can
    // still be read. It also means the next view cannot get the same address, which makes the
    // EXPECT_NE below reliable.
    std::shared_ptr<GameView> old = view;
    // One listener for BanControl and one for GainControl.
    EXPECT_EQ(old->GlobalListenerCount(), 2u);
    Visitor::Flow()->Change<FlowMenu>();
    ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed(); }));
    ASSERT_TRUE(StepUntil([&] { return old->IsDistroyed(); }, 30));
    EXPECT_EQ(old->GlobalListenerCount(), 0u);
    PlayerData::BanControl();  // must not reach the destroyed view
    PlayerData::GainControl();
    Step(2);

    Visitor::Flow()->Change<FlowMainGame>();
    ASSERT_TRUE(StepUntil([] { return GameView::Instance()->IsShowed() && Uncovered(); }));
    view = GameView::Instance();
    EXPECT_NE(view, old);
    PlayerData::BanControl();
    Step(static_cast<int>(0.3 * 60) + 1);
    // The new view answers the event by itself, which shows that it registered its own listeners.
    EXPECT_FLOAT_EQ(GroupAlpha(), 0.0f);
}

}  // namespace
}  // namespace Brinmor4
