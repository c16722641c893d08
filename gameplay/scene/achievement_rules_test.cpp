/*
 * Checks the achievement rules and the scene exits by playing events and taps, then reading what
 * was granted, posted or loaded. The first fixture records grants from the social manager and ids
 * from unlock posts, so a test can tell a solved state from an announced one. Its tests either
 * solve through the minigame manager, which posts, or write the save section directly to stay
 * silent. The second fixture builds an exit with a camera and taps it by calling its click
 * handler.
 */
#include "gameplay/scene/achievement_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/log/log_capture.h"
#include "engine/render/camera.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework_data/social/social_manager.h"
#include "game/event_const.h"
#include "game/player/player_data.h"
#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/scene/jump_scene.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

// No test creates the process-wide rules; they must already be listening once the base set-up is
// done.
class AchievementRulesTest : public testing::ScriptingTest {
  protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        // Reports new grants only, so a repeated grant would appear as an extra entry.
        VyrGame::SocialManager::Instance().On_AchievementUnlockHandle.Add(
            VyrGame::SocialManager::AchievementUnlockHandle([this](const std::string& id) { granted.push_back(id); }));
        Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock,
                                           VyrGame::EventHandle<engine::Any>([this](const engine::Any& id) {
                                               if (const auto* text = id.TryGet<std::string>()) unlockPosts.push_back(*text);
                                           }));
    }
    // Goes through the manager so that the unlock event is posted; a direct write to
    // MiniGameSaveData would not wake the rules.
    static void Solve(const std::string& id) { Visitor::MiniGame()->TryUnlock(id); }
    int Posts(const std::string& id) const {
        int n = 0;
        for (const auto& p : unlockPosts) n += p == id ? 1 : 0;
        return n;
    }
    std::vector<std::string> granted;
    std::vector<std::string> unlockPosts;
};

TEST_F(AchievementRulesTest, TheFourthBirdInAnyOrderGivesItsMarkOnceAndTheMarksGrantTheirAchievements) {
    // The second order is the first one reversed, so a different bird completes the set.
    const std::vector<std::vector<std::string>> orders = {
        {"L_p6_Use_Tower", "L_p11_Use_Octopus", "L_p15_1_Game", "L_p17_1_Game"},
        {"L_p17_1_Game", "L_p15_1_Game", "L_p11_Use_Octopus", "L_p6_Use_Tower"},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        // Both rounds share one save, so the mark and the four birds are removed first. Otherwise
        // the second round would begin with the mark already set.
        MiniGameSaveData::Instance().DeleteData("FindFourOfBirds");
        for (const auto& id : order) MiniGameSaveData::Instance().DeleteData(id);
        unlockPosts.clear();
        for (std::size_t i = 0; i < order.size(); ++i) {
            Solve(order[i]);
            // `i` counts from 0: after the first three birds the mark must be missing, and it must
            // be there as soon as the fourth Solve returns.
            EXPECT_EQ(Visitor::MiniGame()->IsUnlock("FindFourOfBirds"), i == 3) << i;
        }
        EXPECT_EQ(Posts("FindFourOfBirds"), 1);
        // Later unlocks leave the mark alone.
        Solve("L_2_Game");
        EXPECT_EQ(Posts("FindFourOfBirds"), 1);
    }
    // The mark by itself grants no achievement, even after two rounds.
    EXPECT_TRUE(granted.empty());

    Solve("TheLiveOfMan");
    EXPECT_EQ(granted, std::vector<std::string>{"12"});
    Solve("TalkToTheMan");
    // This unlock makes the rules test "TheLiveOfMan" again, yet "12" must not be granted twice.
    EXPECT_EQ(granted, (std::vector<std::string>{"12", "16"}));
    // Every later unlock finds both granted: no new grant.
    Solve("L_3_Game");
    EXPECT_EQ(granted.size(), 2u);
    EXPECT_TRUE(VyrGame::SocialManager::Instance().IsAchievementUnlocked("16"));
}

TEST_F(AchievementRulesTest, TheThirdNotTheBirdGrantsFifteenOnceAndTheDeerMarksAutumnWithoutAPost) {
    engine::SceneObject::Create("Statues")->AddComponent<NotTheBirdListener>();
    // The component subscribes in its first frame; a post before this step would not be counted.
    Step();
    auto& center = Visitor::EventCenter();
    for (int post = 1; post <= 4; ++post) {
        center.PostEvent(EventConst::NotTheBird);
        // Posts 1 and 2 give no grant and the third gives one. The fourth triggers the rule again
        // but must leave the size at 1.
        EXPECT_EQ(granted.size(), post >= 3 ? 1u : 0u) << post;
    }
    EXPECT_EQ(granted, std::vector<std::string>{"15"});

    // The second round covers a post that finds autumn already marked.
    for (int i = 0; i < 2; ++i) {
        center.PostEvent(EventConst::DeerOnAutumn);
        EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock("L_11_Autumn"));
    }
    EXPECT_EQ(Posts("L_11_Autumn"), 0);
}

TEST_F(AchievementRulesTest, ASceneListenerGrantsAtItsRequirementOrShortlyAfterItsStart) {
    struct Case {
        const char* require;
        bool solvedBefore;
        bool grantedAtStart;
    };
    // The first two rows have no requirement and the third has it met beforehand, so these grant
    // from the start check. The fourth has to wait for its minigame.
    const Case cases[] = {{"None", false, true}, {"", false, true}, {"L_3_Game", true, true}, {"L_3_Game", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.require) + (c.solvedBefore ? " solved" : ""));
        // Achievement "3" and its minigame are reused by the rows. Left unlocked, "3" would be
        // filtered out and later rows would see no grant.
        VyrGame::SocialManager::Instance().CleanAchievement("3");
        MiniGameSaveData::Instance().DeleteData("L_3_Game");
        // Writes the section without a post, so a grant in this row can only come from the delayed
        // start check.
        if (c.solvedBefore) MiniGameSaveData::Instance().Unlock("L_3_Game");
        granted.clear();
        engine::SceneObject* object = engine::SceneObject::Create("Listener");
        // Inactive until its fields are set, because OnStart reads `doOnStart` to decide whether
        // to schedule the check.
        object->SetActive(false);
        auto* listener = object->AddComponent<UnlockAchievementListener>();
        listener->achievementID = "3";
        listener->doOnStart = true;
        listener->requireMiniGame = c.require;
        object->SetActive(true);
        // 0.25 s lies before the 0.3 s delay; the further 0.1 s brings it to 0.35 s, past it.
        StepSeconds(0.25);
        EXPECT_TRUE(granted.empty());
        StepSeconds(0.1);
        EXPECT_EQ(granted.size(), c.grantedAtStart ? 1u : 0u);
        // The start check found the minigame unsolved and gave up, so this grant must come from
        // the unlock event.
        if (!c.grantedAtStart) {
            Solve("L_3_Game");
            EXPECT_EQ(granted, std::vector<std::string>{"3"});
        }
        // Removes this row's listener before the next one, which may solve the same minigame.
        engine::Destroy(object);
        Step();
    }
}

class JumpSceneTest : public testing::ScriptingTest {
  protected:
    JumpScene* MakeExit(const std::string& target, JumpScene::EScaleType scale) {
        // Creates the camera only when none is set. Its size of 5.4 is the starting value that the
        // zoom test compares against.
        if (Visitor::SceneCamera() == nullptr) {
            auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
            camera->SetOrthographicSize(5.4f);
            Visitor::SetSceneCamera(camera);
        }
        engine::SceneObject* object = engine::SceneObject::Create("Exit");
        // The target has to be in place before activation, when an exit without one logs its
        // error.
        object->SetActive(false);
        auto* exit = object->AddComponent<JumpScene>();
        exit->targetLevel = target;
        exit->scaleType = scale;
        object->SetActive(true);
        return exit;
    }
    // Calls the handler directly with default event data, so no pointer position or hit test is
    // involved.
    static void Tap(JumpScene* exit) {
        engine::PointerEventData e;
        exit->OnPointerClick(e);
    }
    engine::LogCapture log{true};
};

TEST_F(JumpSceneTest, AnExitWithoutTargetIsLoggedAndIgnoresTaps) {
    JumpScene* exit = MakeExit("", JumpScene::EScaleType::None);
    // No frame has run yet, so the error must come from activating the exit.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Target Level Is Invalid!"));
    Tap(exit);
    EXPECT_FALSE(exit->IsChanging());
    StepSeconds(1.0);
    EXPECT_EQ(ActiveScene(), "LogoScene");
}

TEST_F(JumpSceneTest, AZoomingExitTappedTwiceLoadsOnceAfterTheZoomAndNotWithoutControl) {
    JumpScene* exit = MakeExit("Level_1", JumpScene::EScaleType::Scale);
    // The same exit is tapped without control and then with it, which shows that the refused tap
    // leaves it usable.
    PlayerData::BanControl();
    Tap(exit);
    EXPECT_FALSE(exit->IsChanging());
    PlayerData::GainControl();
    Tap(exit);
    // Arrives while the change is already under way and must not disturb it.
    Tap(exit);
    EXPECT_TRUE(exit->IsChanging());
    StepSeconds(0.4);
    EXPECT_EQ(ActiveScene(), "LogoScene") << "still zooming";
    // The zoom works by shrinking the orthographic size, so a value below the initial one shows
    // that it has begun while the old scene is still active.
    EXPECT_LT(Visitor::SceneCamera()->orthographicSize(), 5.4f);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Level_1"; }, 120));
}

}  // namespace
}  // namespace Brinmor4
