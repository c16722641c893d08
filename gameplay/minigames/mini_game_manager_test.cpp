/*
 * Checks that a puzzle mark is stored once and announced by an event, first by calling the manager
 * and the ending switchboard directly, then by playing both ending scenes through to the menu. The
 * base fixture registers the gameplay services and collects the ids posted on "OnMiniGameUnlock",
 * and the tests compare that list with the marks in MiniGameSaveData. The scene fixture adds a
 * temporary content folder and a fixed clock step, so a test can also measure how long an ending
 * takes.
 */
#include "gameplay/minigames/mini_game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/endings/ending_clear_mark.h"
#include "game/endings/ending_l19_pop.h"
#include "game/endings/ending_one_l20_pop.h"
#include "game/flow/game_flows.h"
#include "game/global_data.h"
#include "game/save/game_save_sections.h"
#include "game/testing/game_fixture.h"
#include "gameplay/gameplay_services.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

// The list posted grows in the order of the events and is not emptied by the fixture within a
// test, so a test that loops over cases clears it itself.
class MiniGameManagerTest : public testing::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameplayServices();
        unlocks = VyrGame::EventHandle<std::string>([this](const std::string& id) { posted.push_back(id); });
        Visitor::EventCenter().AddListener("OnMiniGameUnlock", unlocks);
    }
    void TearDown() override {
        // The hook is static and would outlive this test, so it is cleared before the base fixture
        // is torn down.
        EndingClearMark::tryUnlock = nullptr;
        GameTest::TearDown();
    }

    VyrGame::EventHandle<std::string> unlocks;
    std::vector<std::string> posted;
};

TEST_F(MiniGameManagerTest, TryUnlockStoresAndPostsOnlyANewMark) {
    struct Case {
        const char* id;
        bool solvedBefore;
        bool result;
    };
    const Case cases[] = {
        {"L_3_Game", false, true},
        {"L_3_Game", true, false},
        {"", false, false},
        // "None" means no puzzle: it is never recorded nor posted.
        {"None", false, false},
    };
    MiniGameManager& manager = *Visitor::MiniGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("id \"") + c.id + "\" solved " + (c.solvedBefore ? "yes" : "no"));
        // Each row starts from forgotten sections, because the first two rows share an id and
        // differ only in whether it was solved before.
        Internal_ForgetGameSaveSections();
        if (c.solvedBefore) MiniGameSaveData::Instance().Unlock(c.id);
        // The Unlock that prepares a solved row can set the dirty flag too. Clearing it here means
        // the check below sees only what TryUnlock did.
        MiniGameSaveData::Instance().SetDirty(false);
        // Counted after the preparation, so a row solved before expects no growth and a new mark
        // expects exactly one more entry.
        const std::size_t entries = MiniGameSaveData::Instance().Data().Size();
        posted.clear();

        EXPECT_EQ(manager.TryUnlock(c.id), c.result);
        // The mark reads as solved when it was just stored or was there before; for the empty id
        // and "None" both are false.
        EXPECT_EQ(manager.IsUnlock(c.id), c.result || c.solvedBefore);
        EXPECT_EQ(posted, c.result ? std::vector<std::string>{c.id} : std::vector<std::string>{});
        EXPECT_EQ(MiniGameSaveData::Instance().IsDirty(), c.result);
        EXPECT_EQ(MiniGameSaveData::Instance().Data().Size(), entries + (c.result ? 1u : 0u));
    }
}

// Unlike TryUnlock, Unlock posts on each call, so two calls with one id give two events while the
// mark stays set.
TEST_F(MiniGameManagerTest, UnlockPostsEvenForASolvedMark) {
    MiniGameManager& manager = *Visitor::MiniGame();
    manager.Unlock("ClearGameOne");
    manager.Unlock("ClearGameOne");
    EXPECT_EQ(posted, (std::vector<std::string>{"ClearGameOne", "ClearGameOne"}));
    EXPECT_TRUE(manager.IsUnlock("ClearGameOne"));
    EXPECT_FALSE(manager.IsUnlock("ClearGameTwo"));
}

// Record reports whether the mark was new: the second call returns false and adds no second event.
TEST_F(MiniGameManagerTest, TheEndingsStoreTheirMarksThroughTheSwitchboard) {
    EXPECT_TRUE(EndingClearMark::Record("ClearGameTwo"));
    EXPECT_FALSE(EndingClearMark::Record("ClearGameTwo"));
    EXPECT_EQ(posted, std::vector<std::string>{"ClearGameTwo"});
    EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock("ClearGameTwo"));
}

// The bundled ending scenes and trees, over the game fixture's launcher and
// flow scenes: the scene's tree opens the pop-up, closes it and starts the
// closing sequence, which stores the mark through the switchboard.
class EndingScenesTest : public MiniGameManagerTest {
  protected:
    // The clock advances this much per frame, so the 0.3 s tolerance of the tests below is six
    // frames wide.
    static constexpr double kStep = 0.05;

    void SetUp() override {
        MiniGameManagerTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path source(BRINMOR4_SOURCE_DIR);
        // The test data goes in first and the bundled files are copied over it, so where both have
        // a file the bundled one wins.
        fs::copy(source / "game/testdata", content_.Path(), fs::copy_options::recursive);
        for (const char* file : {"View/EndingOneView.template.json", "View/EndingView.template.json",
                                 "View/EndingL19Pop.template.json", "View/EndingL20Pop.template.json",
                                 "Scenes/Level_19.scene.json", "Scenes/Level_20.scene.json",
                                 "Trees/Level_19/T_Ending2.tree.json", "Trees/Level_20/T_Ending1.tree.json"}) {
            // The file copy does not create folders, so the parent has to exist first.
            fs::create_directories((content_.Path() / file).parent_path());
            fs::copy_file(source / "content" / file, content_.Path() / file, fs::copy_options::overwrite_existing);
        }
        engine::ContentPath::SetRoot(content_.Path());
        world().clock().SetStep(kStep);
    }
    // Seconds until the predicate holds, or -1 after `limit`.
    template <class P>
    double SecondsUntil(P pred, double limit) {
        // The predicate is tested before the step, so a condition that already holds gives 0. Time
        // is the frame number times the step, not a running sum, so rounding errors do not add up.
        for (int frame = 0; frame * kStep <= limit; ++frame) {
            if (pred()) return frame * kStep;
            Step();
        }
        return -1.0;
    }
    template <class F>
    static bool IsFlow() {
        // With no current flow the cast yields null and the answer is false.
        return std::dynamic_pointer_cast<F>(Visitor::Flow()->Current()) != nullptr;
    }

  private:
    engine::testing::TempFolder content_;
};

// A pop-up that exists but is inactive, itself or through a parent, counts as not shown.
template <class Pop>
bool PopUpShown() {
    return Pop::Current() != nullptr && Pop::Current()->sceneObject().activeInHierarchy();
}

TEST_F(EndingScenesTest, TheFirstEndingSceneShowsItsTitlesAndGoesToTheMenu) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene"; }, 200));
    // The round is set before the flow changes because it selects the scene: "1" leads to Level_20
    // here, "2" to Level_19 in the next test.
    GlobalData::SetRound("1");
    Visitor::Flow()->Change<FlowEnding>();
    // A timeout returns -1, so comparing with 0 turns a scene that does not load into a failure
    // that ends the test here.
    ASSERT_GE(SecondsUntil([] { return ActiveScene() == "Level_20"; }, 5.0), 0.0);
    // The tree shows the pop-up with the same texts for 3 s, then two lines
    // 2 s apart, and starts the closing sequence 8.5 s after the second,
    // which ends 12.4 s later.
    bool popUp = false;
    const double toMenu = SecondsUntil(
        [&popUp] {
            // The pop-up is closed again long before the menu appears, so having seen it once is
            // remembered across frames.
            popUp = popUp || PopUpShown<EndingOneL20Pop>();
            return IsFlow<FlowMenu>();
        },
        30.0);
    // The sum is 25.9 s, so 25.6 to 26.2 s passes, well inside the 30 s limit.
    EXPECT_NEAR(toMenu, 3.0 + 2.0 + 8.5 + 12.4, 0.3);
    EXPECT_TRUE(popUp);
    EXPECT_FALSE(PopUpShown<EndingOneL20Pop>());
    EXPECT_EQ(posted, std::vector<std::string>{"ClearGameOne"});
    EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock("ClearGameOne"));
}

TEST_F(EndingScenesTest, TheSecondEndingSceneRunsItsTitlesAndCreditsToTheMenu) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene"; }, 200));
    GlobalData::SetRound("2");
    Visitor::Flow()->Change<FlowEnding>();
    ASSERT_GE(SecondsUntil([] { return ActiveScene() == "Level_19"; }, 5.0), 0.0);
    // The tree shows the pop-up for 3 s, then the keeper's bubble, and
    // starts the closing sequence 8.5 s later, which ends 43.4 s after that.
    bool popUp = false;
    const double toMenu = SecondsUntil(
        [&popUp] {
            popUp = popUp || PopUpShown<EndingL19Pop>();
            return IsFlow<FlowMenu>();
        },
        70.0);
    // The sum is 54.9 s, so 54.6 to 55.2 s passes; the limit of 70 s leaves room to report a late
    // menu as a wrong time and not as a timeout.
    EXPECT_NEAR(toMenu, 3.0 + 8.5 + 43.4, 0.3);
    EXPECT_TRUE(popUp);
    EXPECT_EQ(posted, std::vector<std::string>{"ClearGameTwo"});
    EXPECT_TRUE(MiniGameSaveData::Instance().IsUnlock("ClearGameTwo"));
}

}  // namespace
}  // namespace Brinmor4
