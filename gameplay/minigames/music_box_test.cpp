/*
 * Plays the music box by tapping its lid and stepping the clock past each closing and opening.
 * Build makes an open box with one piece and an inactive arrow, and Count runs whole cycles on it.
 * A preset save has to be in place before Build, because the box reads it when it starts.
 */
#include "gameplay/minigames/music_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class MusicBoxTest : public testing::PuzzleTest {
  protected:
    MGLongPlaying* Build() {
        // Stays inactive until its fields are filled; the activation and the Step at the end start
        // it, and its start reads the id, the pieces and the skeleton.
        MGLongPlaying* box = MakeInactive<MGLongPlaying>("Game");
        box->miniGameID = "L_2_2_Game";
        box->toUnlockGameIDs = {"L_2_Box_Key", "L_2_Box_Eye", "TheLiveOfMan"};
        auto* skeleton = MakeInactive<engine::SkeletonComponent>("Box", &box->transform());
        skeleton->skeletonDataAsset = {"Skeletons/MusicBox"};
        skeleton->sceneObject().SetActive(true);
        box->skAnim = skeleton;
        piece = Make<LongPlayingNumObj>("Lid", &box->transform());
        piece->sprites = Digits();
        piece->numLitmit = 99;
        // The order matters, as the piece finds its icons by index: tens 0, ones 1, eye 2.
        for (const char* name : {"Tens", "Ones", "Eye"})
            piece->icons.emplace_back(Make<engine::SpriteRenderer>(name, &piece->transform()));
        // Hidden by hand, because Clear touches the eye only after ShowState has turned it on.
        piece->icons[2]->sceneObject().SetActive(false);
        box->items.push_back({engine::Ref<LongPlayingNumObj>(piece), "18"});
        arrow = engine::SceneObject::Create("Arrow");
        arrow->SetActive(false);
        box->arrowProp = engine::Ref<engine::SceneObject>(arrow);
        box->sceneObject().SetActive(true);
        Step();
        return box;
    }
    // One closing and one opening, each waited out.
    void Count(int openings) {
        for (int i = 0; i < openings; ++i) {
            Tap(piece);
            // Slightly longer than the 0.32 s of an opening, so each half is over before the next
            // tap. Count(17) therefore steps 11.9 s.
            StepSeconds(0.35);
            Tap(piece);
            StepSeconds(0.35);
        }
    }
    LongPlayingNumObj* piece = nullptr;
    engine::SceneObject* arrow = nullptr;
};

TEST_F(MusicBoxTest, TwoTapsMakeOneCountThatShowsAfterTheOpening) {
    MGLongPlaying* box = Build();
    EXPECT_EQ(piece->icons[0]->sprite(), Digit(0));
    Tap(piece);
    EXPECT_EQ(piece->icons[0]->sprite(), nullptr) << "closing: the digits vanish";
    // A tap during the closing is ignored.
    Tap(piece);
    StepSeconds(0.35);
    EXPECT_FALSE(box->isOpened);
    Tap(piece);
    // 0.3 s is short of the 0.32 s, so nothing is counted yet; the 0.05 s after the next tap
    // carries the time past it.
    StepSeconds(0.3);
    EXPECT_EQ(box->clickCounter, 0);
    Tap(piece);
    StepSeconds(0.05);
    EXPECT_EQ(box->clickCounter, 1);
    EXPECT_EQ(piece->icons[1]->sprite(), Digit(1));
    EXPECT_TRUE(box->isOpened) << "the tap during the opening counted nothing";
}

TEST_F(MusicBoxTest, TheEighteenthOpeningShowsTheArrowAndUnlocksTheFirstIdOnly) {
    MGLongPlaying* box = Build();
    Count(17);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(posted.empty());
    Count(1);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(posted, std::vector<std::string>{"L_2_Box_Key"});
    EXPECT_FALSE(Visitor::MiniGame()->IsUnlock("L_2_2_Game")) << "the box never unlocks its own id";
    // Deactivating the box makes it store its state: the piece's number first, then the count.
    box->sceneObject().SetActive(false);
    EXPECT_EQ(Stored("L_2_2_Game"), R"(["18","18"])");
}

TEST_F(MusicBoxTest, ARestoredCountRunsNoMilestoneAndFiftyShowsTheEye) {
    Preset("L_2_2_Game", R"(["49","49"])");
    Build();
    EXPECT_EQ(piece->icons[0]->sprite(), Digit(4));
    // Restoring sets the count without going through the milestones; only the opening that follows
    // reaches 50.
    EXPECT_TRUE(posted.empty());
    Count(1);
    EXPECT_EQ(posted, std::vector<std::string>{"L_2_Box_Eye"});
    EXPECT_TRUE(piece->icons[2]->sceneObject().activeSelf());
    EXPECT_EQ(piece->icons[0]->sprite(), nullptr);
    Count(1);
    // The closing before count 51 removed the eye, and the digits return with 5 and 1.
    EXPECT_FALSE(piece->icons[2]->sceneObject().activeSelf());
    EXPECT_EQ(piece->icons[1]->sprite(), Digit(1));
    // The count began at 49, so 18 was not passed in this run and the arrow stays hidden.
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(MusicBoxTest, TheCountWrapsToZeroAfterItsLimit) {
    Preset("L_2_2_Game", R"(["99","99"])");
    MGLongPlaying* box = Build();
    // The count becomes 100, which is past the limit of 99, so it turns to 0 and both digits show
    // 0.
    Count(1);
    EXPECT_EQ(box->clickCounter, 0);
    EXPECT_EQ(piece->icons[0]->sprite(), Digit(0));
    EXPECT_EQ(piece->icons[1]->sprite(), Digit(0));
}

}  // namespace
}  // namespace Brinmor4
