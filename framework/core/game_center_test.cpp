/*
 * Checks the application centre through its effects on engine time, application state, cached
 * resources and screens. SetUp subscribes to the centre's events and collects their names in
 * `posted`, so tests compare complete ordered lists; the back tests read the screen journal
 * through Backs() instead. The subscription belongs to the centre that exists at set-up, so a
 * centre created inside a test adds nothing to `posted`. ShowView and OpenWindow step frames until
 * the screen is shown, because a back on a window that is still opening postpones its close.
 */
#include "framework/core/game_center.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/res/resources.h"
#include "engine/time/time.h"
#include "framework/core/event_name.h"
#include "framework/core/visitor.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework/ui/testing/test_screens.h"

namespace VyrGame {
namespace {

using testing::AlertWindow;
using testing::RoadView;
using testing::ScreenJournal;
using testing::ToastWindow;
using Strings = std::vector<std::string>;

// Every event of the application centre, in the order posted.
class GameCenterTest : public testing::ScreenTest {
  protected:
    // The base set-up has to come first: Watch dereferences Visitor::GameCenter, which must exist
    // by then.
    void SetUp() override {
        ScreenTest::SetUp();
        ScreenJournal::Clear();
        Watch(*Visitor::GameCenter);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        ScreenJournal::Clear();
    }

    void Watch(GameCenter& center) {
        for (std::string_view event : {EventName::APPLICATION_PAUSE, EventName::APPLICATION_RESUME,
                                       EventName::APPLICATION_FOCUS, EventName::APPLICATION_LOST_FOCUS,
                                       EventName::APPLICATION_Quit, EventName::GAME_PAUSE, EventName::GAME_RESUME,
                                       EventName::LOW_MEMORY}) {
            // The handler captures its own copy of the name, so it does not depend on the storage
            // behind the string_view.
            std::string name(event);
            center.AddListener(event, EventHandle<>([this, name] { posted.push_back(name); }));
        }
    }

    // Shows a view and waits until it has shown.
    template <class T>
    std::shared_ptr<T> ShowView() {
        auto view = Screen<T>();
        Visitor::View->ChangeView(view);
        // EXPECT is required here: a fatal ASSERT returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(StepUntil([&] { return view->IsShowed(); }));
        return view;
    }
    template <class T>
    std::shared_ptr<T> OpenWindow() {
        auto window = Screen<T>();
        Visitor::Window->Open(window);
        EXPECT_TRUE(StepUntil([&] { return window->IsShowed(); }));
        return window;
    }
    // The back-hook calls of the screens since the journal was cleared.
    static Strings Backs() {
        Strings out;
        // The size test guards the subtraction, which would wrap around for an entry shorter than
        // the 7 characters of ".OnBack". It also demands at least one character before the suffix,
        // as in "RoadView.OnBack".
        for (const std::string& e : ScreenJournal::entries)
            if (e.size() > 7 && e.compare(e.size() - 7, 7, ".OnBack") == 0) out.push_back(e);
        return out;
    }

    Strings posted;
};

TEST_F(GameCenterTest, PauseKeepsTheTimeScaleAndResumeRestoresItOnce) {
    GameCenter& center = *Visitor::GameCenter;
    // The first pause keeps 0.5 and sets the scale to 0; the 2 set afterwards is live until the
    // resume puts 0.5 back. Had the second pause taken effect, it would have kept 2 instead.
    center.SetGameSpeed(0.5f);
    center.PauseGame();
    center.SetGameSpeed(2.0f);  // changed while paused: the kept value still wins
    center.PauseGame();         // already paused: nothing
    EXPECT_TRUE(center.IsGamePause());
    EXPECT_FLOAT_EQ(center.GameSpeed(), 2.0f);
    center.ResumeGame();
    center.ResumeGame();  // not paused any more: nothing
    EXPECT_FALSE(center.IsGamePause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(posted, (Strings{"GAME_PAUSE", "GAME_RESUME"}));
}

TEST_F(GameCenterTest, PauseStopsScaledTimeAndResumeWithoutPausePostsNothing) {
    GameCenter& center = *Visitor::GameCenter;
    center.ResumeGame();
    EXPECT_TRUE(posted.empty());

    center.PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // At scale 0 the scaled clock gains nothing however many frames run, so five steps must leave
    // it equal, while a single step after the resume must move it.
    const float before = engine::Time::time();
    Step(5);
    EXPECT_FLOAT_EQ(engine::Time::time(), before);
    center.ResumeGame();
    Step(1);
    EXPECT_GT(engine::Time::time(), before);
}

TEST_F(GameCenterTest, ResetGameSpeedLeavesThePauseFlag) {
    GameCenter& center = *Visitor::GameCenter;
    center.PauseGame();
    center.ResetGameSpeed();
    EXPECT_FLOAT_EQ(center.GameSpeed(), 1.0f);
    EXPECT_TRUE(center.IsGamePause());
    center.ResumeGame();  // restores the speed kept at the pause
    EXPECT_FLOAT_EQ(center.GameSpeed(), 1.0f);
    // The resume event still arrives because the reset changed only the scale, so ResumeGame found
    // the pause flag set.
    EXPECT_EQ(posted, (Strings{"GAME_PAUSE", "GAME_RESUME"}));
}

TEST_F(GameCenterTest, ApplicationSettingsComeFromTheProjectSettings) {
    struct Case {
        bool runInBackground;
        bool neverSleep;
        int sleepTimeout;  // the platform's value
    };
    // The two cases use opposite values for both settings, so a setting that is ignored or swapped
    // with the other fails.
    for (const Case c : {Case{false, true, -1}, Case{true, false, -2}}) {
        // Resetting first means a passing check cannot be a leftover of the previous case.
        engine::Application::ResetForTests();
        Visitor::Settings().gameSetting.runInBackground = c.runInBackground;
        Visitor::Settings().gameSetting.neverSleep = c.neverSleep;
        auto center = GameCenter::Create();
        EXPECT_EQ(engine::Application::runInBackground(), c.runInBackground);
        EXPECT_EQ(center->RunInBackground(), c.runInBackground);
        EXPECT_EQ(engine::Application::sleepTimeout(), c.sleepTimeout);
        EXPECT_EQ(center->NeverSleep(), c.neverSleep);
    }
    // The setters reach the platform.
    GameCenter& center = *Visitor::GameCenter;
    center.SetNeverSleep(true);
    EXPECT_EQ(engine::Application::sleepTimeout(), -1);
    center.SetNeverSleep(false);
    EXPECT_EQ(engine::Application::sleepTimeout(), -2);
    EXPECT_FALSE(center.NeverSleep());
    center.SetRunInBackground(true);
    EXPECT_TRUE(engine::Application::runInBackground());
}

TEST_F(GameCenterTest, NoticesBecomeEventsAndQuitOnlyAsksTheApplication) {
    GameCenter& center = *Visitor::GameCenter;
    center.Internal_OnAppPause(true);
    center.Internal_OnAppPause(false);
    center.Internal_OnAppFocus(false);
    center.Internal_OnAppFocus(true);
    center.Internal_OnAppQuit();
    EXPECT_EQ(posted, (Strings{"APPLICATION_PAUSE", "APPLICATION_RESUME", "APPLICATION_LOST_FOCUS",
                               "APPLICATION_FOCUS", "APPLICATION_Quit"}));
    EXPECT_FALSE(engine::Application::QuitRequested());  // nothing is saved or ended here
    center.Quit();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(GameCenterTest, LowMemoryIsPostedBetweenItsTwoLogLinesThenUnusedResourcesGo) {
    engine::LogCapture log;
    // Loaded and dropped: nothing holds this template any more.
    engine::Resources::Load<engine::Template>("View/OtherView");
    std::shared_ptr<engine::Template> held = engine::Resources::Load<engine::Template>("View/RoadView");
    // The dropped template must still be counted here, otherwise the final comparison could not
    // show that the unload removed it.
    const int cachedBefore = engine::Resources::CachedCount();
    int cachedAtPost = -1;
    std::size_t linesAtPost = 0;
    // The listener samples the cache and the log in the middle of the notice: exactly one line
    // means the event came after the first message and before the second.
    Visitor::GameCenter->AddListener(EventName::LOW_MEMORY, EventHandle<>([&] {
                                         cachedAtPost = engine::Resources::CachedCount();
                                         linesAtPost = log.Entries().size();
                                     }));

    engine::Application::SimulateLowMemory();
    Step();
    EXPECT_EQ(posted, Strings{"LOW_MEMORY"});
    ASSERT_EQ(linesAtPost, 1u);
    EXPECT_EQ(log.Entries()[0].text, "内存不足，正在清理内存...");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "清理内存完毕."));
    EXPECT_EQ(cachedAtPost, cachedBefore);  // listeners free their screens first
    EXPECT_LT(engine::Resources::CachedCount(), cachedBefore);
    // `held` keeps this template referenced, so the unload must spare it and a new load has to
    // return the same object.
    EXPECT_EQ(engine::Resources::Load<engine::Template>("View/RoadView"), held);  // still cached
}

TEST_F(GameCenterTest, BackGoesToTheTopWindowThatTakesItElseToTheCurrentView) {
    GameCenter& center = *Visitor::GameCenter;
    center.UIBack();  // no window, no view: nothing
    auto road = ShowView<RoadView>();
    auto alert = OpenWindow<AlertWindow>();

    ScreenJournal::Clear();
    center.UIBack();
    EXPECT_EQ(Backs(), Strings{"AlertWindow.OnBack"});
    EXPECT_FALSE(Visitor::Window->IsOpened(alert));  // its closing has started

    // The alert is no longer the top window: the next back reaches the view.
    ScreenJournal::Clear();
    center.UIBack();
    EXPECT_EQ(Backs(), Strings{"RoadView.OnBack"});

    // A top window that leaves the back key passes it to the view, even with
    // a window below it that would take it.
    OpenWindow<AlertWindow>();
    auto toast = OpenWindow<ToastWindow>();
    ASSERT_TRUE(Visitor::Window->IsTopWindow(toast));
    ScreenJournal::Clear();
    center.UIBack();
    EXPECT_EQ(Backs(), Strings{"RoadView.OnBack"});
    // The alert below was skipped rather than closed, and the view's back hook leaves the view
    // open.
    EXPECT_TRUE(Visitor::Window->IsOpened(alert));
    EXPECT_TRUE(road->IsOpen());
}

TEST_F(GameCenterTest, BackReachesAWindowFromItsOpenCallOn) {
    ShowView<RoadView>();
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert);
    // No frame may be stepped between Open and the back, or the template could finish loading and
    // the early case would be lost.
    ASSERT_FALSE(alert->IsTemplateComplete());
    ScreenJournal::Clear();
    Visitor::GameCenter->UIBack();
    EXPECT_EQ(Backs(), Strings{"AlertWindow.OnBack"});
    EXPECT_TRUE(Visitor::Window->IsOpened(alert));  // the close waits for the show
    // The back hook ran at once but the close is pending, so frames are stepped until the show is
    // over and the close follows.
    ASSERT_TRUE(StepUntil([&] { return !Visitor::Window->IsOpened(alert); }));
    EXPECT_FALSE(alert->IsOpen());
}

TEST_F(GameCenterTest, BackWithoutScreenServicesDoesNothing) {
    ShowView<RoadView>();
    OpenWindow<AlertWindow>();
    ScreenJournal::Clear();
    // The exchange empties the locator while the local pointer keeps the manager and its screens
    // alive.
    std::shared_ptr<WindowManager> windows = std::exchange(Visitor::Window, nullptr);
    Visitor::GameCenter->UIBack();  // no window manager: straight to the view
    EXPECT_EQ(Backs(), Strings{"RoadView.OnBack"});
    std::shared_ptr<ViewManager> views = std::exchange(Visitor::View, nullptr);
    ScreenJournal::Clear();
    Visitor::GameCenter->UIBack();
    EXPECT_TRUE(Backs().empty());
    // Both services are put back before tear-down, so the base fixture finds the locator as it
    // left it.
    Visitor::Window = windows;
    Visitor::View = views;
}

}  // namespace
}  // namespace VyrGame
