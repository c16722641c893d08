/*
 * Drives the level manager inside a launched game and checks the order of cover, load and
 * completion action. The tests make requests, step frames until a condition holds or a frame limit
 * runs out, then read two records: the actions that ran and the number of load-request events.
 * Each recorded action carries the scene active when it ran, which shows whether it ran over its
 * own scene or another one.
 */
#include "game/level/level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/time/time.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/event_const.h"
#include "game/testing/game_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class LevelManagerTest : public testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Launch();
        // Settle on the uncovered logo scene first.
        ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene" && !Visitor::CameraFade->IsShow(); }, 120));
        // The handler is attached only after the launch has settled, so requests counts from zero
        // for the loads a test makes itself.
        Step(5);
        level = std::dynamic_pointer_cast<LevelManager>(Visitor::Level);
        ASSERT_NE(level, nullptr);
        level->AddListener(EventConst::LoadLevelRequest, requestHandler);
    }
    // Makes load arguments whose action logs its name and the scene active when it runs, not when
    // it was requested: Args("menu") completing over MenuScene adds "menu@MenuScene".
    engine::Any Args(const std::string& name) {
        return engine::Any(LoadSceneArgs([this, name] { actions.push_back(name + "@" + ActiveScene()); }));
    }
    bool Covered() const { return Visitor::CameraFade->IsShow(); }

    std::shared_ptr<LevelManager> level;
    std::vector<std::string> actions;
    int requests = 0;
    VyrGame::EventHandle<> requestHandler{[this] { ++requests; }};
};

// The second fade replaces the first one's completion, so BeginLoad runs once. That is why one
// request event is expected for two LoadScene calls, and why "Empty" is never loaded.
TEST_F(LevelManagerTest, TwoRequestsInOneFrameLoadOnlyTheSecond) {
    level->LoadScene("Empty");
    level->LoadScene("MenuScene", Args("menu"));
    ASSERT_TRUE(StepUntil([&] { return !actions.empty(); }, 60));
    EXPECT_EQ(actions, (std::vector<std::string>{"menu@MenuScene"}));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(Covered()) << "the action, not the manager, uncovers the screen";
}

TEST_F(LevelManagerTest, TheSceneLoadWaitsForTheCoverEvenWhenItIsAlreadyShown) {
    struct Case {
        const char* label;
        bool coverFirst;
    };
    // The second pass starts under a full cover. The manager still asks for a fade of kCoverTime,
    // so the same time limits hold in both passes.
    for (const Case& c : {Case{"uncovered", false}, Case{"covered", true}}) {
        if (c.coverFirst) {
            Visitor::CameraFade->FadeIn(0.0f);
            Step(2);
        }
        // The request event is dispatched from BeginLoad, right after the loader is made, so a
        // rise in this count marks the moment the cover time has run out.
        const int before = requests;
        const double asked = engine::Time::time();
        level->LoadScene(c.coverFirst ? "TitleScene" : "MenuScene");
        ASSERT_TRUE(StepUntil([&] { return requests > before; }, 60)) << c.label;
        // With a cover time of 0.2 s the load must start between 0.2 s and about 0.233 s after the
        // request. The upper limit allows two frames of a sixtieth of a second, the lower one a
        // small rounding error.
        EXPECT_GE(engine::Time::time() - asked, LevelManager::kCoverTime - 1e-6) << c.label;
        EXPECT_LE(engine::Time::time() - asked, LevelManager::kCoverTime + 2.0 / 60.0) << c.label;
        Step(5);
    }
}

TEST_F(LevelManagerTest, ArgumentsSurviveALaterRequestWithoutArgumentsAndOtherParametersClearThem) {
    level->LoadScene("TitleScene", Args("first"));
    Step(3);  // the cover is still fading in
    // A null parameter leaves the kept arguments alone, so the action given for TitleScene runs
    // once MenuScene has loaded, hence "first@MenuScene" below.
    level->LoadScene("MenuScene");
    ASSERT_TRUE(StepUntil([&] { return !actions.empty(); }, 60));
    EXPECT_EQ(actions, (std::vector<std::string>{"first@MenuScene"}));
    EXPECT_FALSE(level->HasArgs());

    level->LoadScene("TitleScene", Args("dropped"));
    // A string is not a LoadSceneArgs, so the type test fails and the kept action is cleared.
    level->LoadScene("Level_0", engine::Any(std::string("not arguments")));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_0"; }, 60));
    Step(5);
    // Still the single entry from the first half: "dropped" never ran.
    EXPECT_EQ(actions.size(), 1u);
}

// Two orders that keep each request's action with its own scene: the older
// loader stops reporting as soon as a newer request comes (not only once the
// newer cover is up), and the kept arguments are taken before their action
// runs, so an action may itself request the next load with arguments.
TEST_F(LevelManagerTest, EveryActionRunsOverItsOwnScene) {
    level->LoadScene("TitleScene", Args("first"));
    ASSERT_TRUE(StepUntil([&] { return requests == 1; }, 60));  // the first scene is loading
    // This comes while the TitleScene loader is working. Its listeners are removed at once;
    // otherwise its completion would run "second" over TitleScene.
    level->LoadScene("MenuScene", Args("second"));
    ASSERT_TRUE(StepUntil([&] { return !actions.empty(); }, 60));
    Step(5);
    EXPECT_EQ(actions, (std::vector<std::string>{"second@MenuScene"}));

    actions.clear();
    level->LoadScene("TitleScene", engine::Any(LoadSceneArgs([this] {
                         actions.push_back("chained@" + ActiveScene());
                         // OnComplete empties the kept arguments before it runs the action. If it
                         // cleared them afterwards, "next" would be lost here.
                         level->LoadScene("Level_0", Args("next"));
                     })));
    ASSERT_TRUE(StepUntil([&] { return actions.size() == 2; }, 120));
    EXPECT_EQ(actions, (std::vector<std::string>{"chained@TitleScene", "next@Level_0"}));
    EXPECT_FALSE(level->HasArgs());
}

TEST_F(LevelManagerTest, AFailedLoadIsReportedAndLeavesTheScreenCovered) {
    // An unknown name and an empty one take the same failure path. The log capture is made anew in
    // each pass, so exactly one error is expected each time.
    for (const char* scene : {"NoSuchScene", ""}) {
        engine::LogCapture log;
        level->LoadScene(scene, Args("never"));
        Step(40);
        ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << scene;
        // A search from position 0 that returns 0 is a prefix test; the reason after the prefix is
        // left open.
        EXPECT_EQ(log.Entries().back().text.rfind("关卡加载失败: ", 0), 0u) << log.Entries().back().text;
        EXPECT_TRUE(actions.empty());
        EXPECT_FALSE(level->HasArgs());
        EXPECT_TRUE(Covered());
        EXPECT_EQ(ActiveScene(), "LogoScene");
    }
}

// Going back to the menu calls the loader engine directly and skips OnLoadHandle and BeginLoad, so
// there is neither a fade nor a request event.
TEST_F(LevelManagerTest, BackToMenuLoadsTheEmptySceneWithoutCoverOrRequest) {
    level->BackToMenu();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Empty"; }, 10));
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(Covered());
}

TEST_F(LevelManagerTest, RestartLoadsTheKeptSceneAgain) {
    level->LoadScene("MenuScene", Args("menu"));
    ASSERT_TRUE(StepUntil([&] { return actions.size() == 1; }, 60));
    level->RestartScene(Args("again"));
    ASSERT_TRUE(StepUntil([&] { return actions.size() == 2; }, 60));
    EXPECT_EQ(actions.back(), "again@MenuScene");
    // The restart goes through the full load path again, so it adds a second request event.
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace Brinmor4
