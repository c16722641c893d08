/*
 * Screens are driven through the window and view managers, and the journal each screen leaves is
 * compared with the expected order of events. A test opens a screen, steps frames until the screen
 * reports the state it needs, often clears the journal, then acts and checks what was added. The
 * journal is shared by the tests, so the fixture empties it around each one. Where a FadeUIMotion
 * is given, more frames are stepped to let the fade end; without a motion the close is expected to
 * be complete as soon as the call returns.
 */
#include "framework/ui/view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework/ui/testing/test_screens.h"

namespace VyrGame {
namespace {

using testing::AlertWindow;
using testing::NoticeWindow;
using testing::RoadView;
using testing::ScreenJournal;
using testing::TestParam;
using testing::ToastWindow;
using Strings = std::vector<std::string>;

class ViewTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Cleared after the base set-up, so nothing written during it counts towards the test.
        ScreenJournal::Clear();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        // Cleared after the base tear-down, so entries written while it runs do not reach the next
        // test.
        ScreenJournal::Clear();
    }
    // Returns the journal of one screen without the entries that start with "On", in their
    // original order: "OnBack", "OnClosing", "CLOSE" gives just "CLOSE". Calling rfind with
    // position 0 looks for the prefix at the start only, and the case counts.
    static Strings EventsOf(const std::string& source) {
        Strings out;
        for (const std::string& e : ScreenJournal::Of(source))
            if (e.rfind("On", 0) != 0) out.push_back(e);
        return out;
    }
};

TEST_F(ViewTest, OpenedAndClosedInOneFrameBeforeItsTemplateShowsThenClosesWhenItArrives) {
    auto alert = Screen<AlertWindow>();
    // Open and Close run with no step between them, so the close reaches a screen that has not
    // been created yet.
    Visitor::Window->Open(alert, std::make_shared<FadeUIMotion>());
    Visitor::Window->Close(alert, true);
    EXPECT_TRUE(Visitor::Window->IsOpened(alert));  // the close is only remembered

    ASSERT_TRUE(StepUntil([&] { return alert->IsCreateComplete(); }));
    // Shown and closed at once: the show motion is cut short (no "SHOWED").
    EXPECT_EQ(EventsOf("AlertWindow"),
              (Strings{"UI_LOAD_COMPLETE", "UI_ACTIVATE", "UI_CREATE_COMPLETE", "SHOW", "CLOSE"}));
    // IsOpened turns false once the close has begun; UI_DEACTIVATE and CLOSED still wait for the
    // motion.
    EXPECT_FALSE(Visitor::Window->IsOpened(alert));
    Step(18);  // the close motion
    EXPECT_EQ(EventsOf("AlertWindow"), (Strings{"UI_LOAD_COMPLETE", "UI_ACTIVATE", "UI_CREATE_COMPLETE", "SHOW",
                                                "CLOSE", "UI_DEACTIVATE", "CLOSED"}));
    EXPECT_FALSE(alert->Asset()->activeSelf());
}

TEST_F(ViewTest, ShowingAgainDuringTheCloseMotionKeepsTheScreenActive) {
    auto road = Screen<RoadView>();
    Visitor::View->ChangeView(road, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    // The View is the manager's showing of this screen. The test holds it to close and show the
    // screen directly, past the manager.
    std::shared_ptr<View> showing = Visitor::View->FindView(road);
    showing->Close(true);
    // Six frames leave the fade unfinished. Clearing the journal next drops its CLOSE entry, so
    // the lists below hold only what the second Show causes.
    Step(6);
    ScreenJournal::Clear();
    showing->Show(road, nullptr);
    EXPECT_TRUE(road->Asset()->activeSelf());
    EXPECT_EQ(EventsOf("RoadView"), Strings{"SHOW"});
    // Twenty frames run past the point where the interrupted close would have ended, so a
    // completion left over from it would appear in the journal or deactivate the object.
    Step(20);
    EXPECT_EQ(EventsOf("RoadView"), (Strings{"SHOW", "SHOWED"}));  // no "CLOSED", no deactivation
    EXPECT_TRUE(road->Asset()->activeSelf());
}

TEST_F(ViewTest, UncachedScreenIsDestroyedAfterItClosedCachedOneStaysBound) {
    auto alert = Screen<AlertWindow>();
    auto notice = Screen<NoticeWindow>();
    // Only the notice gives up caching; the alert keeps its setting and serves as the comparison.
    notice->isCache = false;
    Visitor::Window->Open(alert);
    Visitor::Window->Open(notice);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen() && notice->IsOpen(); }));
    ScreenJournal::Clear();
    Visitor::Window->Close(alert, false);
    Visitor::Window->Close(notice, false);
    EXPECT_EQ(EventsOf("AlertWindow"), (Strings{"CLOSE", "UI_DEACTIVATE", "CLOSED"}));
    EXPECT_EQ(EventsOf("NoticeWindow"), (Strings{"CLOSE", "UI_DEACTIVATE", "CLOSED", "UI_DESTROY"}));
    EXPECT_TRUE(alert->IsCreateComplete());
    EXPECT_TRUE(notice->IsDistroyed());
    // The old showing can still be found by its destroyed screen, but it no longer holds a UI.
    std::shared_ptr<View> emptied = Visitor::Window->FindView(notice);
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(emptied->UI(), nullptr);
    EXPECT_FALSE(emptied->IsOpen());

    // The next request makes a new screen with a showing of its own.
    auto renewed = Screen<NoticeWindow>();
    EXPECT_NE(renewed, notice);
    Visitor::Window->Open(renewed);
    EXPECT_TRUE(StepUntil([&] { return renewed->IsOpen(); }));
    EXPECT_NE(Visitor::Window->FindView(renewed), emptied);
}

TEST_F(ViewTest, TheShowParameterReachesTheScreen) {
    auto alert = Screen<AlertWindow>();
    auto param = std::make_shared<TestParam>(42);
    UIParamPtr seen;
    // The listener has to be in place before Open, because SHOW is raised while the window opens.
    // It stores the pointer it receives, so the comparison below proves that the same parameter
    // object arrives, not an equal one.
    alert->AddListener(EventName::SHOW, EventHandle<UIParamPtr>([&seen](const UIParamPtr& p) { seen = p; }));
    Visitor::Window->Open(alert, nullptr, param);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    EXPECT_EQ(seen, param);
    EXPECT_EQ(std::dynamic_pointer_cast<TestParam>(alert->lastParam)->value, 42);
}

TEST_F(ViewTest, BackdropTapHandlingFollowsCloseIfTouchOutside) {
    auto alert = Screen<AlertWindow>();
    auto notice = Screen<NoticeWindow>();
    Visitor::Window->Open(alert);
    Visitor::Window->Open(notice);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen() && notice->IsOpen(); }));
    alert->Internal_ClickModal();  // closeIfTouchOutside false
    EXPECT_TRUE(alert->IsOpen());
    notice->Internal_ClickModal();
    // No motion was given, so the tap has closed the window by the time the call returns.
    EXPECT_FALSE(notice->IsOpen());
}

TEST_F(ViewTest, AWindowWithoutOwningShowingIgnoresCloseBackAndTaps) {
    auto notice = Screen<NoticeWindow>();
    notice->Close(true);  // never opened
    notice->Internal_Back();
    notice->Internal_ClickModal();
    EXPECT_FALSE(notice->IsOpen());

    Visitor::Window->Open(notice, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return notice->IsShowed(); }));
    ScreenJournal::Clear();
    notice->Close(true);  // closing starts: the owner is gone
    // These three calls arrive while the fade runs. If one of them started a close of its own, the
    // journal would hold a second CLOSE.
    notice->Close(true);
    notice->Internal_Back();
    notice->Internal_ClickModal();
    Step(20);
    EXPECT_EQ(EventsOf("NoticeWindow"), (Strings{"CLOSE", "UI_DEACTIVATE", "CLOSED"}));
}

TEST_F(ViewTest, BackOnAWindowClosesItWithItsMotion) {
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return alert->IsShowed(); }));
    ScreenJournal::Clear();
    alert->Internal_Back();
    // Reads the journal unfiltered, because the "On" entries and their place before CLOSE are what
    // is being checked.
    EXPECT_EQ(ScreenJournal::Of("AlertWindow"), (Strings{"OnBack", "OnClosing", "CLOSE"}));
    // Nine of the eighteen frames: the group is still partly visible. The other nine finish the
    // fade.
    Step(9);
    EXPECT_GT(alert->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);  // fading out
    Step(9);
    EXPECT_EQ(EventsOf("AlertWindow"), (Strings{"CLOSE", "UI_DEACTIVATE", "CLOSED"}));
}

TEST_F(ViewTest, DepthNeedsARectTransform) {
    engine::SceneObject* plain = engine::SceneObject::Create("Plain", windowLayer_);
    // A sibling after "Plain" makes the check meaningful: if SetDepth(5) took effect, "Plain"
    // would move behind "Other" and its index would no longer be 1. Depth() gives 0 even though
    // that index is 1, so it is the fallback and not a position.
    engine::SceneObject::Create("Other", windowLayer_);
    auto toast = Visitor::Logic->Instance<ToastWindow>(plain);
    EXPECT_EQ(toast->Depth(), 0);
    toast->SetDepth(5);
    EXPECT_EQ(plain->transform().GetSiblingIndex(), 1);  // after the backdrop; unchanged

    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert);
    ASSERT_TRUE(StepUntil([&] { return alert->IsOpen(); }));
    // The highest index a child of this layer can have, so the depth can be read back exactly as
    // set.
    const int last = windowLayer_->childCount() - 1;
    alert->SetDepth(last);
    EXPECT_EQ(alert->Depth(), last);
}

}  // namespace
}  // namespace VyrGame
