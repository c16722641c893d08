/*
 * Drives the window manager through opens, closes, backdrop taps and low-memory notices, and
 * checks the open list, the child order of the window layer and the backdrop's alpha. The tests
 * act through Visitor::Window, advance time with Step or StepUntil, and compare what the manager
 * reports with the layer's children and with the events gathered in ScreenJournal. That journal is
 * shared, so the fixture clears it around every test. Step counts carry meaning: 18 steps complete
 * the backdrop's 0.3 s fade, while 9 leave it partly done.
 */
#include "framework/ui/window_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/fall_ui_motion.h"
#include "framework/ui/pop_up_ui_motion.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework/ui/testing/test_screens.h"

namespace VyrGame {
namespace {

using testing::AlertWindow;
using testing::NoticeWindow;
using testing::RoadView;
using testing::ScreenJournal;
using testing::ToastWindow;
using Strings = std::vector<std::string>;

// A window whose template does not exist.
class GhostWindow : public testing::JournalScreen<VyrWindow> {};

class WindowManagerTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ScreenJournal::Clear();
        // Events the manager posts are filed under this name, which is the one the tests pass to
        // ScreenJournal::Of. Listening starts after the clear, so the journal begins empty.
        ScreenJournal::Listen(*Visitor::Window, "WindowManager");
    }
    void TearDown() override {
        ScreenTest::TearDown();
        // Clearing after the base teardown also drops entries recorded while that teardown runs.
        ScreenJournal::Clear();
    }
    // Names of the window layer's children, in sibling (draw) order.
    Strings Layer() const {
        // Reads the layer itself, not the open list, so a window that has left the list but is
        // still a child of the layer appears here too.
        Strings names;
        for (engine::Transform* child : windowLayer_->children()) names.push_back(child->name());
        return names;
    }
    bool BackdropActive() const { return darkModal_->Asset()->activeSelf(); }
    float BackdropAlpha() const { return darkModal_->Alpha(); }
};

TEST_F(WindowManagerTest, TheBackdropStartsHidden) {
    // Twenty steps are longer than a whole 18-step fade, so a fade-in started without any window
    // would be visible by now.
    Step(20);
    EXPECT_FALSE(BackdropActive());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    EXPECT_EQ(Visitor::Window->TopWindow(), nullptr);
    EXPECT_EQ(Visitor::Window->TopWindowName(), "");
}

// Opening has two stages: the list entry exists as soon as Open returns, while the restack and its
// "CHANGED" event wait until the template has loaded and the window shows.
TEST_F(WindowManagerTest, AWindowCountsAsOpenFromTheOpenCallOn) {
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert, std::make_shared<FadeUIMotion>());
    EXPECT_FALSE(alert->IsTemplateComplete());
    EXPECT_TRUE(Visitor::Window->IsOpened(alert));
    EXPECT_TRUE(Visitor::Window->IsOpened<AlertWindow>());
    EXPECT_FALSE(Visitor::Window->IsOpened<NoticeWindow>());
    EXPECT_EQ(Visitor::Window->TopWindow(), alert);
    EXPECT_EQ(Visitor::Window->TopWindowName(), "AlertWindow");
    EXPECT_TRUE(Visitor::Window->IsTopWindow(alert));
    EXPECT_TRUE(Visitor::Window->IsTopWindow<AlertWindow>());
    EXPECT_TRUE(ScreenJournal::Of("WindowManager").empty());  // restacking waits for the show

    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    EXPECT_EQ(ScreenJournal::Of("WindowManager"), Strings{"CHANGED"});
    EXPECT_EQ(alert->transform().parent(), windowLayer_);
}

TEST_F(WindowManagerTest, TwoModalWindowsWithTheBackdropBetweenThem) {
    auto alert = Screen<AlertWindow>();    // modal, 0.6
    auto notice = Screen<NoticeWindow>();  // modal, 0.3
    Visitor::Window->Open(alert);
    Visitor::Window->Open(notice, std::make_shared<PopUpUIMotion>(0.2f));
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen() && notice->IsOpen(); }));
    // The restack visits the notice first and the alert second, each moved to the front, which
    // gives alert, notice. The backdrop then goes right below the notice, the topmost modal
    // window.
    EXPECT_EQ(Layer(), (Strings{"AlertWindow", "DarkModal", "NoticeWindow"}));
    EXPECT_TRUE(BackdropActive());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);  // starts from 0 ...
    EXPECT_EQ(Visitor::Window->ModalWindow(), notice);
    Step(18);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.3f);  // ... to the top modal window's opacity

    // The top one starts closing: the backdrop goes below the other, drops to
    // 0 and fades to its 0.6.
    Visitor::Window->Close(notice, true);
    EXPECT_FALSE(Visitor::Window->IsOpened(notice));
    EXPECT_EQ(Visitor::Window->TopWindow(), alert);
    // The notice has left the list, so the restack moves only the alert and the backdrop. The
    // notice stays last among the children and is drawn on top while its close motion runs.
    EXPECT_EQ(Layer(), (Strings{"DarkModal", "AlertWindow", "NoticeWindow"}));
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    EXPECT_EQ(Visitor::Window->ModalWindow(), alert);
    Step(18);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.6f);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_FALSE(notice->Asset()->activeSelf());
}

TEST_F(WindowManagerTest, AWindowWithoutBackdropAboveAModalOne) {
    auto alert = Screen<AlertWindow>();
    auto toast = Screen<ToastWindow>();
    Visitor::Window->Open(alert);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    // Lets the fade reach 0.6 first, so that the 0 seen after the toast opens can only come from a
    // restart.
    Step(18);
    Visitor::Window->Open(toast);
    ASSERT_TRUE(StepUntil([&] { return toast->IsOpen(); }));
    // Showing a window restacks the layer even when it is not modal. The walk passes over the
    // toast and picks the alert again, so the backdrop stays below the alert but fades anew from
    // 0.
    EXPECT_EQ(Layer(), (Strings{"DarkModal", "AlertWindow", "ToastWindow"}));
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);  // restarted
    Step(18);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.6f);

    // Closing the window without backdrop leaves the backdrop as it is.
    ScreenJournal::Clear();
    // Only closing a modal window restacks. Here the alpha keeps its 0.6 and the toast remains a
    // child of the layer, yet "CHANGED" is still posted because the open list did change.
    Visitor::Window->Close(toast, false);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.6f);
    EXPECT_EQ(Layer(), (Strings{"DarkModal", "AlertWindow", "ToastWindow"}));
    EXPECT_EQ(ScreenJournal::Of("WindowManager"), Strings{"CHANGED"});
}

TEST_F(WindowManagerTest, ClosingTheLastModalWindowFadesTheBackdropOutAndHidesIt) {
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return alert->IsShowed(); }));
    Visitor::Window->Close(alert, true);
    // Halfway through the 18-step fade-out the backdrop must still be active, because it is
    // deactivated only when the fade has ended. The next nine steps bring it to 0 and hide it.
    Step(9);
    EXPECT_TRUE(BackdropActive());
    EXPECT_GT(BackdropAlpha(), 0.0f);
    Step(9);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.0f);
    EXPECT_FALSE(BackdropActive());
}

// Guards the rule that a restack stops the running fade first. If the fade-out begun by the close
// kept going, its end would deactivate the backdrop under the reopened alert.
TEST_F(WindowManagerTest, CloseAndReopenWithinTheFadeKeepsTheBackdrop) {
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    Step(18);
    Visitor::Window->Close(alert, false);
    Step(6);  // the backdrop's fade-out is under way
    Visitor::Window->Open(alert);
    // No step is needed this time: the template is already loaded from the first showing, so the
    // window shows within the Open call.
    EXPECT_TRUE(alert->IsOpen());
    Step(30);  // long past the end of the old fade-out
    EXPECT_TRUE(BackdropActive());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 0.6f);
    EXPECT_EQ(Layer(), (Strings{"DarkModal", "AlertWindow"}));
}

// The manager only passes the tap on to the topmost modal window, and that window decides whether
// to close. The alert and the notice answer differently, which shows both outcomes.
TEST_F(WindowManagerTest, ABackdropTapReachesTheTopModalWindow) {
    auto alert = Screen<AlertWindow>();    // stays on a tap outside
    auto notice = Screen<NoticeWindow>();  // closes on a tap outside
    const engine::Vector2 corner(40.0f, 40.0f);  // the backdrop, outside every window

    engine::InputInjector::Tap(corner);  // no window: nothing to reach
    Step(3);

    Visitor::Window->Open(alert);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    engine::InputInjector::Tap(corner);
    Step(3);
    EXPECT_TRUE(alert->IsOpen());

    Visitor::Window->Open(notice, std::make_shared<FadeUIMotion>());
    // Waits for IsShowed rather than IsOpen, so the opening motion has finished before the taps
    // begin.
    ASSERT_TRUE(StepUntil([&] { return notice->IsShowed(); }));
    // A tap on the window itself is not a backdrop tap.
    engine::InputInjector::Tap(engine::Vector2(960.0f, 540.0f));
    Step(3);
    EXPECT_TRUE(notice->IsOpen());
    engine::InputInjector::Tap(corner);
    Step(3);
    // One tap closes at most the topmost modal window: the notice leaves the open list, while the
    // alert below it stays. The notice itself remains open until its close motion ends.
    EXPECT_FALSE(Visitor::Window->IsOpened(notice));
    EXPECT_TRUE(Visitor::Window->IsOpened(alert));
    ASSERT_TRUE(StepUntil([&] { return !notice->IsOpen(); }));  // with its motion
}

TEST_F(WindowManagerTest, OpeningAWindowDuringItsCloseCutsTheCloseShort) {
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return alert->IsShowed(); }));
    Visitor::Window->Close(alert, true);
    // Six steps leave the close motion unfinished, so the window has left the open list but is
    // still on screen when it is opened again.
    Step(6);
    ScreenJournal::Clear();
    Visitor::Window->Open(alert, std::make_shared<FadeUIMotion>());
    EXPECT_TRUE(Visitor::Window->IsOpened(alert));
    Step(20);
    // The journal was cleared just before the reopening, so this exact list also proves that no
    // close event arrives later from the interrupted close.
    EXPECT_EQ(ScreenJournal::Of("AlertWindow"), (Strings{"OnShowing", "SHOW", "OnShowed", "SHOWED"}));
    EXPECT_TRUE(alert->Asset()->activeSelf());
    EXPECT_TRUE(alert->IsShowed());
}

TEST_F(WindowManagerTest, OpeningAnOpenWindowAgainIsIgnored) {
    auto alert = Screen<AlertWindow>();
    auto first = std::make_shared<FadeUIMotion>();
    Visitor::Window->Open(alert, first);
    Visitor::Window->Open(alert, std::make_shared<FallUIMotion>(0.5f));
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    // The second call must not replace the motion of the showing in progress, nor add a second
    // list entry.
    EXPECT_EQ(Visitor::Window->FindView(alert)->Motion(), first);
    EXPECT_EQ(Visitor::Window->OpenViews().size(), 1u);
}

TEST_F(WindowManagerTest, CloseAllClosesBottomFirst) {
    auto alert = Screen<AlertWindow>();
    auto notice = Screen<NoticeWindow>();
    Visitor::Window->Open(alert);
    Visitor::Window->Open(notice);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen() && notice->IsOpen(); }));
    ScreenJournal::Clear();
    Visitor::Window->CloseAll(false);
    Strings closes;
    // The order across two windows matters here, so the test filters the journal of all screens,
    // whose entries read "Name.EVENT", instead of asking for one screen's events.
    for (const std::string& e : ScreenJournal::Events())
        if (e.find(".CLOSED") != std::string::npos) closes.push_back(e);
    EXPECT_EQ(closes, (Strings{"AlertWindow.CLOSED", "NoticeWindow.CLOSED"}));
    EXPECT_EQ(Visitor::Window->TopWindow(), nullptr);
    Visitor::Window->Close(alert, true);  // not open: ignored
    EXPECT_FALSE(alert->IsOpen());
}

TEST_F(WindowManagerTest, AWindowWithoutTemplateLeavesTheOpenList) {
    engine::LogCapture capture;
    auto ghost = Screen<GhostWindow>();
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert);
    Visitor::Window->Open(ghost);
    // The ghost joins the list before its template is looked up, so it is briefly the top window.
    // Once the load fails it is removed and the alert is on top again.
    EXPECT_EQ(Visitor::Window->TopWindow(), ghost);
    Step(5);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "资源为空"));
    EXPECT_FALSE(Visitor::Window->IsOpened(ghost));
    EXPECT_EQ(Visitor::Window->TopWindow(), alert);
    // The load is reported complete even though nothing was found. No show or close event follows,
    // since the window never appeared.
    EXPECT_TRUE(ScreenJournal::Of("GhostWindow") == Strings{"UI_LOAD_COMPLETE"});
}

TEST_F(WindowManagerTest, LowMemoryKeepsAWindowStillWaitingForItsTemplate) {
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert);
    // No step has run since Open, so the template is still pending. Being in the open list is what
    // protects the view, as it is not showing yet.
    Visitor::Window->CleanCache();
    EXPECT_FALSE(alert->IsDistroyed());
    EXPECT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    Visitor::Window->Close(alert, false);
    // The close without effect ends at once, so the same call now finds an unused view and
    // destroys it.
    Visitor::Window->CleanCache();
    EXPECT_TRUE(alert->IsDistroyed());
    EXPECT_EQ(Visitor::Window->CachedViewCount(), 0u);
}

TEST_F(WindowManagerTest, LowMemoryFreesClosedWindowsAndKeepsOpenAndClosingOnes) {
    auto alert = Screen<AlertWindow>();    // stays open
    auto notice = Screen<NoticeWindow>();  // in its close motion at the notice
    auto toast = Screen<ToastWindow>();    // closed, cached
    Visitor::Window->Open(alert);
    Visitor::Window->Open(notice, std::make_shared<FadeUIMotion>());
    Visitor::Window->Open(toast);
    ASSERT_TRUE(StepUntil([&] { return alert->IsShowed() && notice->IsShowed() && toast->IsShowed(); }));
    Visitor::Window->Close(toast, false);
    // With its motion running the notice is no longer in the open list, but its view is still
    // open, and that alone must keep it from being freed.
    Visitor::Window->Close(notice, true);
    // Taken while the toast still has its object, so the test can later tell that the scene object
    // itself is gone and not just the view. That is checked one step after the view is destroyed.
    engine::Ref<engine::SceneObject> toastObject(toast->Asset());

    engine::Application::SimulateLowMemory();
    Step();
    EXPECT_TRUE(toast->IsDistroyed());
    EXPECT_EQ(Visitor::Window->FindView(toast), nullptr);
    EXPECT_FALSE(notice->IsDistroyed());
    EXPECT_FALSE(alert->IsDistroyed());
    EXPECT_TRUE(alert->IsOpen());
    Step();
    EXPECT_FALSE(toastObject.alive());
    // The backdrop is no cached screen: it stays below the open modal window.
    EXPECT_EQ(Layer(), (Strings{"DarkModal", "AlertWindow", "NoticeWindow"}));

    // Once its close motion has ended the notice is a closed screen too.
    ASSERT_TRUE(StepUntil([&] { return !Visitor::Window->FindView(notice)->IsOpen(); }));
    engine::Application::SimulateLowMemory();
    Step();
    EXPECT_TRUE(notice->IsDistroyed());
    EXPECT_FALSE(alert->IsDistroyed());
    // The alert is the one view left, kept because it is still in the open list.
    EXPECT_EQ(Visitor::Window->CachedViewCount(), 1u);
}

}  // namespace
}  // namespace VyrGame
