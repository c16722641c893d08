/*
 * Tests the endings from the posted event to the stored mark and the menu flow, on a clock of
 * fixed steps. The fixture copies the real templates into a temporary content folder and replaces
 * the unlock hook with a recorder. Tests enter an ending with EnterEnding, post its event, move on
 * with Run and compare alphas at times worked out from the sequence's lengths. The typed tests at
 * the end put both scene components and their pop-ups through the same steps.
 */
#include "game/endings/ending_views.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/ui/canvas_group.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/view_manager.h"
#include "framework_data/localization/localization_label.h"
#include "game/endings/ending_clear_mark.h"
#include "game/endings/ending_l19.h"
#include "game/endings/ending_one_l20.h"
#include "game/endings/ending_one_view.h"
#include "game/endings/ending_view.h"
#include "game/flow/game_flows.h"
#include "game/global_data.h"
#include "game/testing/game_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;
namespace fs = std::filesystem;

// The game fixture's content with the bundled ending templates beside it,
// 20 frames a second, and a clear-mark recorder in place of the gameplay
// layer's switchboard that notes how far the cover was faded in.
class EndingsTest : public testing::GameTest {
  protected:
    static constexpr double kStep = 0.05;

    // One call of the unlock hook: the id, the test time in seconds and the cover's alpha at that
    // moment, where -1 means there was no cover to read.
    struct Mark {
        std::string id;
        double at = 0.0;
        float coverAlpha = -1.0f;
    };

    void SetUp() override {
        GameTest::SetUp();
        const fs::path source(BRINMOR4_SOURCE_DIR);
        fs::copy(source / "game/testdata", content_.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(content_.Path() / "View");
        for (const char* name : {"EndingOneView", "EndingView", "EndingL19Pop", "EndingL20Pop"}) {
            const std::string file = std::string(name) + ".template.json";
            fs::copy_file(source / "content/View" / file, content_.Path() / "View" / file,
                          fs::copy_options::overwrite_existing);
        }
        // The root is switched after the files are copied, so that loads find the templates.
        engine::ContentPath::SetRoot(content_.Path());
        world().clock().SetStep(kStep);
        marks.clear();
        now = 0.0;
        EndingClearMark::tryUnlock = [this](const std::string& id) {
            // Noted before the unlock check, so a repeated mark would show up in the list as well.
            marks.push_back({id, now, CoverAlpha()});
            if (MiniGameSaveData::Instance().IsUnlock(id)) return false;
            MiniGameSaveData::Instance().Unlock(id);
            return true;
        };
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture, so it must be cleared before the
        // fixture goes away.
        EndingClearMark::tryUnlock = nullptr;
        GameTest::TearDown();
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. A quotient such as 243.9999 for 12.2 s would
        // otherwise be cut to 243 frames instead of 244.
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            Step();
            // The time moves on after the step, so a mark recorded during a frame carries the time
            // at which that frame began.
            now += kStep;
        }
    }
    // Runs until the predicate holds; the time it took, or -1.
    template <class P>
    double RunUntil(P pred, double limit) {
        // The predicate is tested before the first frame, so a condition that already holds gives
        // 0. That is why callers check for a result of at least 0.
        const double start = now;
        while (now - start <= limit) {
            if (pred()) return now - start;
            Run(kStep);
        }
        return -1.0;
    }

    static float CoverAlpha() {
        if (!Visitor::CameraFade || Visitor::CameraFade->Asset() == nullptr) return -1.0f;
        auto* group = Visitor::CameraFade->Asset()->GetComponent<engine::CanvasGroup>();
        return group != nullptr ? group->alpha() : -1.0f;
    }
    template <class F>
    static bool IsFlow() {
        return std::dynamic_pointer_cast<F>(Visitor::Flow()->Current()) != nullptr;
    }

    // Launches, then runs the ending flow of `round` until its view is shown.
    void EnterEnding(const std::string& round) {
        Launch();
        ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene"; }, 200));
        // The round is set before the flow changes, since it decides which ending view is shown.
        GlobalData::SetRound(round);
        Visitor::Flow()->Change<FlowEnding>();
        ASSERT_GE(RunUntil([] { return Visitor::View->CurrentView() && Visitor::View->CurrentView()->IsShowed(); },
                           10.0),
                  0.0);
        ASSERT_GE(RunUntil([] { return CoverAlpha() <= 0.0f; }, 1.0), 0.0) << "the view uncovers the screen";
    }

    std::vector<Mark> marks;
    double now = 0.0;

  private:
    engine::testing::TempFolder content_;
};

// One ending's round, the event that starts it, the mark it should store and the seconds from
// event to mark.
struct EndingCase {
    const char* round;
    const char* event;
    const char* mark;
    double seconds;
};

TEST_F(EndingsTest, EachEndingStoresItsMarkOnceTheCoverIsOpaqueAndReturnsToTheMenu) {
    const EndingCase cases[] = {
        {"1", "OnEndingOneShow", "ClearGameOne", 12.4},
        {"2", "OnEndingShow", "ClearGameTwo", 43.4},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.event);
        // The fixture is rebuilt for each case, so the second one starts without the marks, saved
        // unlocks and flow of the first.
        TearDown();
        SetUp();
        EnterEnding(c.round);
        // A failed ASSERT inside EnterEnding returns from that helper alone, so the test has to
        // stop itself.
        if (HasFatalFailure()) return;
        Visitor::EventCenter().PostEvent(c.event);
        const double posted = now;
        // Stops 0.2 s, or four frames, short of the end: 12.2 s for the first ending and 43.2 s
        // for the second. Nothing may be stored by then.
        Run(c.seconds - 0.2);
        EXPECT_TRUE(IsFlow<FlowEnding>());
        EXPECT_TRUE(marks.empty());
        EXPECT_FALSE(MiniGameSaveData::Instance().IsUnlock(c.mark));

        ASSERT_GE(RunUntil([] { return IsFlow<FlowMenu>(); }, 0.6), 0.0);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].id, c.mark);
        // The tolerance allows two frames of 0.05 s and a little rounding, as waits and fades end
        // on whole frames.
        EXPECT_NEAR(marks[0].at - posted, c.seconds, 0.11);
        // An alpha of 1 at the moment of the call proves that the completion waited for the cover.
        EXPECT_FLOAT_EQ(marks[0].coverAlpha, 1.0f);
        EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock(c.mark));
        // One run gives one mark.
        Run(1.0);
        EXPECT_EQ(marks.size(), 1u);
    }
}

TEST_F(EndingsTest, TheFirstEndingFadesItsTitleLinesInOneAfterTheOther) {
    EnterEnding("1");
    auto view = EndingOneView::Instance();
    engine::CanvasGroup* first = view->TitleGroup();
    engine::CanvasGroup* second = view->TitleGroup2();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->alpha(), 0.0f);
    auto* label = view->GetComponent<VyrGame::LocalizationLabel>("titleGroup2/titleLabel2");
    ASSERT_NE(label, nullptr);
    // The second title line's key, set when the view was initialised and so there before the
    // event.
    EXPECT_EQ(label->key, "1302");

    Visitor::EventCenter().PostEvent("OnEndingOneShow");
    // The 1.2 s fade-in plus two frames of slack. The second line does not start until 1.2 + 2 =
    // 3.2 s.
    Run(1.3);
    EXPECT_FLOAT_EQ(first->alpha(), 1.0f);
    EXPECT_EQ(second->alpha(), 0.0f);
    // Now at 4.6 s; the second line's fade-in ended at 4.4 s.
    Run(2.0 + 1.3);
    EXPECT_FLOAT_EQ(second->alpha(), 1.0f);
    // Both fade out together after the second line's hold.
    Run(4.0 + 2.1);
    // Now at 10.7 s. The fade-out ran from 8.4 to 10.4 s, and the cover needs until 12.4 s, so the
    // flow has not changed yet.
    EXPECT_EQ(first->alpha(), 0.0f);
    EXPECT_EQ(second->alpha(), 0.0f);
    EXPECT_TRUE(IsFlow<FlowEnding>());
}

TEST_F(EndingsTest, TheCreditsShowTheBarAndItsGroupsInTurn) {
    EnterEnding("2");
    auto view = EndingView::Instance();
    ASSERT_NE(view->Bar(), nullptr);
    EXPECT_TRUE(view->Bar()->IsInitialized());
    auto* barGroup = view->Bar()->sceneObject().GetComponent<engine::CanvasGroup>();
    auto* credits = view->GetComponent<engine::CanvasGroup>("EndingBar/creditsGroup");
    auto* thanks = view->GetComponent<engine::CanvasGroup>("EndingBar/thanksGroup");
    ASSERT_NE(barGroup, nullptr);
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(thanks, nullptr);
    // The bar starts transparent and is made visible by the event.
    EXPECT_EQ(barGroup->alpha(), 0.0f);

    Visitor::EventCenter().PostEvent("OnEndingShow");
    Step();
    now += kStep;
    // The bar's alpha is set directly, without a tween, so a single frame is enough.
    EXPECT_EQ(barGroup->alpha(), 1.0f);
    // The credits come in after three titles: 1.2 + 2 + 1.2 + 2 + 1.2 + 11.4 s.
    Run(18.9);
    // At 18.95 s, one frame before the credits are due at 19 s; the small margin allows for a fade
    // that has just begun.
    EXPECT_LT(credits->alpha(), 0.05f);
    Run(1.3);
    // At 20.25 s, just after the credits' fade-in ends at 20.2 s.
    EXPECT_FLOAT_EQ(credits->alpha(), 1.0f);
    EXPECT_EQ(thanks->alpha(), 0.0f);
    Run(10.0 + 1.3);
    // The thanks start at 20.2 + 10 = 30.2 s and are opaque at 31.4 s; the clock stands at 31.55
    // s.
    EXPECT_FLOAT_EQ(thanks->alpha(), 1.0f);
}

// A bubble fades in over 0.5 s once laid out, stands until 8 s, is gone by
// 8.5 s and goes back to the pool; two may stand at once.
TEST_F(EndingsTest, AnEndingBubbleFadesInStandsEightSecondsAndGoesBackToThePool) {
    EnterEnding("2");
    auto view = EndingView::Instance();
    view->ShowDialogue(engine::Vector2(300.0f, 200.0f), "6101", EndingView::ETalkerDirection::LeftBottom);
    Run(0.5);
    view->ShowDialogue(engine::Vector2(-300.0f, 200.0f), "6101", EndingView::ETalkerDirection::RightTop);
    // The first bubble is still standing, so the pool is empty and a second copy has to be made.
    EXPECT_EQ(view->BubblesMade(), 2);
    std::vector<engine::CanvasGroup*> groups;
    // The copies of the (inactive) bubble template, in the order made.
    for (engine::Transform* child : view->Asset()->transform().children()) {
        engine::SceneObject& object = child->sceneObject();
        // The template is inactive and drops out here. The prefix match accepts copies whatever
        // follows "DialogBar" in their names.
        if (object.activeSelf() && object.name().rfind("DialogBar", 0) == 0)
            groups.push_back(object.GetComponent<engine::CanvasGroup>());
    }
    ASSERT_EQ(groups.size(), 2u);
    // The first: laid out two frames after its start, then 0.5 s of fade.
    EXPECT_GT(groups[0]->alpha(), 0.0f);
    EXPECT_LT(groups[0]->alpha(), 1.0f);
    Run(0.2);
    EXPECT_FLOAT_EQ(groups[0]->alpha(), 1.0f);
    // Brings the clock to 7.95 s, one frame before the first bubble begins to fade out.
    Run(8.0 - 0.7 - kStep);
    EXPECT_FLOAT_EQ(groups[0]->alpha(), 1.0f);
    EXPECT_TRUE(groups[0]->sceneObject().activeSelf());
    // At 8.55 s the first bubble is past its end at 8.5 s; the second started 0.5 s later and is
    // still fading.
    Run(0.6);
    EXPECT_FALSE(groups[0]->sceneObject().activeSelf());
    EXPECT_TRUE(groups[1]->sceneObject().activeSelf());
    EXPECT_EQ(view->FreeBubbles(), 1u);
    // At 9.05 s the second bubble, due to end at 9 s, is back as well.
    Run(0.5);
    EXPECT_EQ(view->FreeBubbles(), 2u);
    // The next line reuses a pooled bubble.
    view->ShowDialogue(engine::Vector2(0.0f, 0.0f), "6101", EndingView::ETalkerDirection::LeftTop);
    EXPECT_EQ(view->BubblesMade(), 2);
    EXPECT_EQ(view->FreeBubbles(), 1u);
}

TEST_F(EndingsTest, ADestroyedEndingViewNeitherRunsOnNorAnswersTheEvent) {
    EnterEnding("1");
    auto view = EndingOneView::Instance();
    EXPECT_EQ(view->GlobalListenerCount(), 1u);
    Visitor::EventCenter().PostEvent("OnEndingOneShow");
    // At 3 s the run is inside the first line's hold, which lasts until 3.2 s, so the view is
    // destroyed in the middle of a wait.
    Run(3.0);
    view->Destroy();
    // Reaches 15 s after the first event, well past the 12.4 s at which an unstopped run would
    // have stored its mark.
    Run(12.0);
    Visitor::EventCenter().PostEvent("OnEndingOneShow");
    // Longer than a whole run, so a listener left behind would have had time to store a mark.
    Run(13.0);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(IsFlow<FlowEnding>());
}

TEST_F(EndingsTest, WithoutTheSwitchboardTheMarkIsReportedNotStored) {
    EndingClearMark::tryUnlock = nullptr;
    engine::LogCapture log;
    // Record reports false, as for a mark that was not newly stored, and the log names the lost
    // mark.
    EXPECT_FALSE(EndingClearMark::Record("ClearGameOne"));
    EXPECT_EQ(log.Count("EndingClearMark: no minigame switchboard to store \"ClearGameOne\""), 1);
}

// The scene components and their pop-ups, for both ending scenes.
template <class Opener, class Pop>
struct PopUpKind {
    using OpenerType = Opener;
    using PopType = Pop;
};

// Passes the opener and pop-up types on to the typed tests while keeping the fixture's setup and
// clock.
template <class Kind>
class EndingPopUpsTest : public EndingsTest {};

using PopUpKinds =
    ::testing::Types<PopUpKind<EndingL19, EndingL19Pop>, PopUpKind<EndingOneL20, EndingOneL20Pop>>;
TYPED_TEST_SUITE(EndingPopUpsTest, PopUpKinds);

TYPED_TEST(EndingPopUpsTest, TheSceneComponentOpensOnePopUpAndHidesOnlyWhatItOpened) {
    using Opener = typename TypeParam::OpenerType;
    using Pop = typename TypeParam::PopType;
    // The base class depends on the type parameter, so its members have to be reached through
    // this.
    this->Launch();
    ASSERT_TRUE(Visitor::PopUiLayer.alive());
    engine::SceneObject* host = this->world().CreateObject("EndingScene");
    Opener* opener = host->AddComponent<Opener>();
    this->Step();
    // The flag is set at the end of OnAwake, after both listeners are added, so events posted from
    // here on reach the component.
    ASSERT_TRUE(opener->IsInitialized());

    // A pop-up shown by someone else: the component has opened nothing, so
    // it hides nothing; the pop-up hides itself on the event.
    Pop* pop = Pop::Show();
    ASSERT_NE(pop, nullptr);
    // Called directly, not through the event, because the event would also make the pop-up hide
    // itself.
    opener->PopUpClosed();
    EXPECT_TRUE(pop->sceneObject().activeSelf());
    Visitor::EventCenter().PostEvent("PopUpClosed");
    EXPECT_FALSE(pop->sceneObject().activeSelf());

    // Opened twice by its event: the same instance, under the pop-up layer,
    // showing its texts.
    Visitor::EventCenter().PostEvent(Opener::kOpenEvent);
    Visitor::EventCenter().PostEvent(Opener::kOpenEvent);
    EXPECT_TRUE(opener->IsOpened());
    // The pop-up was hidden, not destroyed, so both openings activate the first instance again.
    EXPECT_EQ(Pop::Current(), pop);
    EXPECT_TRUE(pop->sceneObject().activeSelf());
    EXPECT_EQ(pop->sceneObject().transform().parent(), Visitor::PopUiLayer.get());
    auto* collector = pop->sceneObject().template GetComponent<VyrGame::ReferenceCollector>();
    ASSERT_NE(collector, nullptr);
    auto* label = collector->template Get<VyrGame::LocalizationLabel>("titleLabel2");
    ASSERT_NE(label, nullptr);
    // Index 1 is the "titleLabel2" entry in both label lists: "1102" for the credits and "1302"
    // for the first ending.
    EXPECT_EQ(label->key, Pop::Labels()[1].second);

    // The component hides the pop-up it opened.
    opener->PopUpClosed();
    EXPECT_FALSE(pop->sceneObject().activeSelf());

    // A destroyed pop-up is made again on the next showing.
    engine::Destroy(&pop->sceneObject());
    this->Step();
    // The pop-up's OnDestroyed cleared the shared instance, which lets the next Show build a new
    // one.
    EXPECT_EQ(Pop::Current(), nullptr);
    Pop* again = Pop::Show();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->sceneObject().activeSelf());
}

}  // namespace
}  // namespace Brinmor4
