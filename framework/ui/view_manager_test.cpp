/*
 * Follows views through change, show, close and clean-up, mostly by comparing the order of
 * recorded hooks and events. Change wraps ChangeView and also records the showing's own events;
 * StepUntil then runs frames until a template has arrived or a motion has ended. The journal is
 * static and shared by the tests. Its Events list holds posted events, while Of gives one source's
 * entries, which for a screen include its hooks.
 */
#include "framework/ui/view_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework/ui/testing/test_screens.h"

namespace VyrGame {
namespace {

using testing::AlertWindow;
using testing::OtherView;
using testing::RoadView;
using testing::ScreenJournal;
using testing::TestParam;
using Strings = std::vector<std::string>;

// A view whose template does not exist.
class GhostView : public testing::JournalScreen<VyrView> {};

class ViewManagerTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ScreenJournal::Clear();
        ScreenJournal::Listen(*Visitor::View, "ViewManager");
    }
    void TearDown() override {
        // Cleared after the base teardown, so entries recorded while screens are torn down don't
        // reach the next test.
        ScreenTest::TearDown();
        ScreenJournal::Clear();
    }
    // Changes the view and listens to its showing's own events.
    void Change(const std::shared_ptr<VyrScreen>& ui, std::shared_ptr<BaseUIMotion> motion = nullptr,
                UIParamPtr param = nullptr) {
        Visitor::View->ChangeView(ui, std::move(motion), std::move(param));
        // The showing may not exist until ChangeView has run, so listening starts afterwards. A
        // first show that happens inside ChangeView would therefore go unrecorded here.
        std::shared_ptr<View> view = Visitor::View->FindView(ui);
        // Without this check, changing to the same screen twice would record its showing's events
        // twice.
        if (view && view->ListenerCount(EventName::SHOWED) == 0) {
            const VyrScreen& screen = *ui;
            ScreenJournal::Listen(*view, engine::TypeNameOf(typeid(screen)));
        }
    }
};

TEST_F(ViewManagerTest, TheRoadOfAViewWhoseTemplateArrivesFramesLater) {
    auto road = Screen<RoadView>();
    road->isCache = false;
    auto param = std::make_shared<TestParam>(7);
    Change(road, std::make_shared<FadeUIMotion>(), param);

    // The change is reported before the template is there.
    EXPECT_EQ(ScreenJournal::Events(), Strings{"ViewManager.CHANGED"});
    EXPECT_FALSE(road->IsTemplateComplete());
    EXPECT_TRUE(Visitor::View->IsCurrentView(road));
    EXPECT_TRUE(Visitor::View->IsCurrentView<RoadView>());
    EXPECT_FALSE(Visitor::View->IsCurrentView<OtherView>());
    // ChangeView makes the view current straight away, but it opens in View::Show, which still
    // waits for the template.
    EXPECT_FALSE(road->IsOpen());

    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    EXPECT_EQ(road->transform().parent(), viewLayer_);
    // The pointer passed to ChangeView, held by the load handler meanwhile, reaches the screen
    // unchanged.
    EXPECT_EQ(road->lastParam, param);
    // The load event starts View::Show, so it comes first. Building and activating the object come
    // before OnShowing, and the fade lies between SHOW and OnShowed.
    EXPECT_EQ(ScreenJournal::Of("RoadView"),
              (Strings{"UI_LOAD_COMPLETE", "OnInitialize", "OnActiveDisplay", "UI_ACTIVATE", "UI_CREATE_COMPLETE",
                       "OnShowing", "SHOW", "OnShowed", "SHOWED"}));
    EXPECT_EQ(ScreenJournal::Of("View(RoadView)"), (Strings{"SHOW", "SHOWED"}));

    // Another view closes this one with its own motion; not cached, it is
    // destroyed once closed.
    ScreenJournal::Clear();
    Change(Screen<OtherView>());
    // The fade has just started, so the steps in CloseComplete, from deactivation on, are still to
    // come.
    EXPECT_EQ(ScreenJournal::Of("RoadView"), (Strings{"OnClosing", "CLOSE"}));
    ASSERT_TRUE(StepUntil([&] { return road->IsDistroyed(); }));
    EXPECT_EQ(ScreenJournal::Of("RoadView"), (Strings{"OnClosing", "CLOSE", "OnDeActiveDisplay", "UI_DEACTIVATE",
                                                      "OnClosed", "CLOSED", "UI_DESTROY", "OnDestroy"}));
    // CLOSED is still recorded, because the showing posts it before Destroy removes its listeners.
    EXPECT_EQ(ScreenJournal::Of("View(RoadView)"), (Strings{"CLOSE", "CLOSED"}));
    EXPECT_TRUE(Visitor::View->IsCurrentView<OtherView>());
}

TEST_F(ViewManagerTest, TheEventsOfOneScreenFromChangeToDestruction) {
    auto road = Screen<RoadView>();
    road->isCache = false;
    Change(road, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    Visitor::View->CloseView(road);
    ASSERT_TRUE(StepUntil([&] { return road->IsDistroyed(); }));
    Strings events;
    // rfind with position 0 tests for a prefix: it drops "View(RoadView).SHOW" but keeps
    // "ViewManager.CHANGED", which has an M where the bracket would be.
    for (const std::string& e : ScreenJournal::Events())
        if (e != "RoadView.UI_LOAD_COMPLETE" && e.rfind("View(", 0) != 0) events.push_back(e);
    EXPECT_EQ(events, (Strings{"ViewManager.CHANGED", "RoadView.UI_ACTIVATE", "RoadView.UI_CREATE_COMPLETE",
                               "RoadView.SHOW", "RoadView.SHOWED", "RoadView.CLOSE", "RoadView.UI_DEACTIVATE",
                               "RoadView.CLOSED", "RoadView.UI_DESTROY"}));
}

TEST_F(ViewManagerTest, ACachedViewStaysBoundAndHiddenAndShowsAgainWithoutRebinding) {
    auto road = Screen<RoadView>();
    Change(road);
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    engine::SceneObject* object = road->Asset();
    // The road has no motion, so it closes completely inside this call and the checks need no
    // frames.
    Change(Screen<OtherView>());
    EXPECT_FALSE(road->IsOpen());
    EXPECT_FALSE(road->IsDistroyed());
    EXPECT_EQ(road->Asset(), object);
    EXPECT_FALSE(object->activeSelf());

    ScreenJournal::Clear();
    Change(road);
    EXPECT_TRUE(road->IsShowed());  // template and object there: at once
    EXPECT_EQ(road->Asset(), object);
    // No UI_LOAD_COMPLETE, OnInitialize or UI_CREATE_COMPLETE: the object kept from the first show
    // is just activated again.
    EXPECT_EQ(ScreenJournal::Of("RoadView"), (Strings{"OnActiveDisplay", "UI_ACTIVATE", "OnShowing", "SHOW",
                                                      "OnShowed", "SHOWED"}));
}

TEST_F(ViewManagerTest, ChangingAgainBeforeTheTemplateArrivesClosesTheEarlierTargetOnceShown) {
    auto road = Screen<RoadView>();
    auto other = Screen<OtherView>();
    Change(road);
    // The road isn't open yet, so its Close is merely remembered and carried out at the end of its
    // delayed Show.
    Change(other);
    ASSERT_TRUE(StepUntil([&] { return road->IsCreateComplete() && other->IsShowed(); }));
    EXPECT_FALSE(road->IsOpen());
    EXPECT_FALSE(road->Asset()->activeSelf());
    // With no motion, the road runs through SHOWED before the remembered close starts, hence a
    // full showing followed by a full closing.
    EXPECT_EQ(ScreenJournal::Of("RoadView"),
              (Strings{"UI_LOAD_COMPLETE", "OnInitialize", "OnActiveDisplay", "UI_ACTIVATE", "UI_CREATE_COMPLETE",
                       "OnShowing", "SHOW", "OnShowed", "SHOWED", "OnClosing", "CLOSE", "OnDeActiveDisplay",
                       "UI_DEACTIVATE", "OnClosed", "CLOSED"}));
    EXPECT_TRUE(Visitor::View->IsCurrentView(other));
}

TEST_F(ViewManagerTest, ChangingToTheCurrentViewClosesAndShowsItAgainCuttingTheCloseShort) {
    auto road = Screen<RoadView>();
    Change(road, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    ScreenJournal::Clear();
    Change(road, std::make_shared<FadeUIMotion>());
    // CLOSED is absent because setting the new motion unhooks and finishes the old one. The object
    // was therefore not deactivated, so no activation entries appear either.
    EXPECT_EQ(ScreenJournal::Of("RoadView"), (Strings{"OnClosing", "CLOSE", "OnShowing", "SHOW"}));
    Step(20);
    // After the new fade the show completes, and nothing from the interrupted close turns up late.
    EXPECT_EQ(ScreenJournal::Of("RoadView"), (Strings{"OnClosing", "CLOSE", "OnShowing", "SHOW", "OnShowed", "SHOWED"}));
    EXPECT_TRUE(road->IsShowed());
    EXPECT_TRUE(road->Asset()->activeSelf());
}

TEST_F(ViewManagerTest, SpecialKeyOfTheCurrentView) {
    EXPECT_EQ(Visitor::View->CurrentView(), nullptr);
    EXPECT_EQ(Visitor::View->CurrentViewSpecialKey(), "");
    auto road = Screen<RoadView>();
    road->specialKey = "road";
    Change(road);
    // No frame has run since the change, so the key and the view are available while the template
    // is still loading.
    EXPECT_EQ(Visitor::View->CurrentView(), road);
    EXPECT_EQ(Visitor::View->CurrentViewSpecialKey(), "road");
}

TEST_F(ViewManagerTest, LowMemoryFreesClosedCachedScreensOnly) {
    engine::LogCapture capture;
    auto road = Screen<RoadView>();
    auto other = Screen<OtherView>();
    auto alert = Screen<AlertWindow>();
    Change(road);
    Visitor::Window->Open(alert);
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed() && alert->IsShowed(); }));
    Change(other);  // road closes, cached; other waits for its template
    // A Ref rather than a raw pointer, because the test must ask whether the object is alive after
    // it has been destroyed.
    engine::Ref<engine::SceneObject> roadObject(road->Asset());

    engine::Application::SimulateLowMemory();
    Step();
    // The two messages say that memory is short and being cleaned up, then that the clean-up is
    // done.
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "内存不足，正在清理内存..."));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Info, "清理内存完毕."));
    EXPECT_TRUE(road->IsDistroyed());
    EXPECT_EQ(Visitor::View->FindView(road), nullptr);
    // The screen reports itself destroyed already; one more frame passes before its scene object
    // is expected to be gone.
    Step();
    EXPECT_FALSE(roadObject.alive());

    // The current view, though still waiting for its template, and the open
    // window are kept; the current view shows when its template arrives.
    EXPECT_FALSE(other->IsDistroyed());
    EXPECT_FALSE(alert->IsDistroyed());
    ASSERT_TRUE(StepUntil([&] { return other->IsShowed(); }));
    EXPECT_TRUE(alert->IsShowed());

    // Asked for again, the freed screen is a new object with a new load.
    auto again = Screen<RoadView>();
    // The old screen is still held by road, so the two addresses can't coincide by reuse.
    EXPECT_NE(again, road);
    EXPECT_FALSE(again->IsTemplateComplete());
}

TEST_F(ViewManagerTest, CleanCacheKeepsAViewInItsCloseMotionAndFreesItOnceClosed) {
    auto road = Screen<RoadView>();
    Change(road, std::make_shared<FadeUIMotion>());
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    auto other = Screen<OtherView>();
    Change(other);  // road fades out over 0.3 s
    // Three frames leave the road partway through its fade, when CleanCache must not take it.
    Step(3);
    Visitor::View->CleanCache();
    EXPECT_FALSE(road->IsDistroyed());
    EXPECT_FALSE(other->IsDistroyed());
    std::shared_ptr<View> roadShowing = Visitor::View->FindView(road);
    EXPECT_FALSE(road->IsOpen());  // the screen has no owner once its closing started ...
    EXPECT_TRUE(roadShowing->IsOpen());  // ... while its showing stays open to the end of the motion
    ASSERT_TRUE(StepUntil([&] { return !roadShowing->IsOpen(); }));
    // The same call now frees the road, since its showing has closed; the current view stays.
    Visitor::View->CleanCache();
    EXPECT_TRUE(road->IsDistroyed());
    EXPECT_FALSE(other->IsDistroyed());
}

TEST_F(ViewManagerTest, AViewWithoutTemplateIsLoggedAndNeverOpens) {
    engine::LogCapture capture;
    auto ghost = Screen<GhostView>();
    Change(ghost, std::make_shared<FadeUIMotion>());
    Step(5);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "UILoader: template not found: View/GhostView"));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "资源为空"));
    // The load event is posted even when the template is missing. Show then runs, gets no object
    // and returns before the first hook.
    EXPECT_EQ(ScreenJournal::Of("GhostView"), Strings{"UI_LOAD_COMPLETE"});
    EXPECT_TRUE(ScreenJournal::Of("View(GhostView)").empty());
    EXPECT_FALSE(ghost->IsOpen());

    // The game goes on: the next change works.
    auto road = Screen<RoadView>();
    // This also asks the ghost's showing to close; as it isn't open, the request is just stored
    // and no CLOSE is posted.
    Change(road);
    EXPECT_TRUE(StepUntil([&] { return road->IsShowed(); }));
    EXPECT_TRUE(ScreenJournal::Of("View(GhostView)").empty());
}

}  // namespace
}  // namespace VyrGame
