/*
 * Builds each of the three tap puzzles piece by piece, plays it with simulated taps and compares
 * the states of its pieces and the puzzle ids collected in posted. The build helpers fill a puzzle
 * while it is inactive, switch it on and step once, so its start-up code finds complete lists. The
 * tests then tap, step time where something is animated, and look at the result. Saves and the
 * round outlive a single puzzle object, so a test that plays several rounds sets the round and
 * clears the save before it builds the next one.
 */
#include "gameplay/minigames/order_seed_wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/global_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class TapPuzzleTest : public testing::PuzzleTest {
  protected:
    MGOrderClick* BuildOrder() {
        // The puzzle stays inactive until its items are filled; activated earlier, it could start
        // with an empty list and listen to no button.
        MGOrderClick* game = MakeInactive<MGOrderClick>("Game");
        game->miniGameID = "L_2_1_Game";
        // a3 b1 c6 d2 e5 f4
        const std::pair<const char*, int> buttons[] = {{"a", 3}, {"b", 1}, {"c", 6}, {"d", 2}, {"e", 5}, {"f", 4}};
        for (const auto& [id, at] : buttons) {
            OrderClickObj* b = Make<OrderClickObj>(id);
            b->id = id;
            // The order of the icons matters: index 0 is shown while the button is up and index 1
            // while it is down, as the first test checks.
            b->icons = {engine::Ref<engine::SpriteRenderer>(Make<engine::SpriteRenderer>("Up", &b->transform())),
                        engine::Ref<engine::SpriteRenderer>(Make<engine::SpriteRenderer>("Down", &b->transform()))};
            // The number is the button's place in the right sequence, counted from 1. Sorted by
            // it, the buttons read b, d, a, f, e, c.
            game->items.push_back({engine::Ref<OrderClickObj>(b), at});
        }
        game->sceneObject().SetActive(true);
        Step();
        return game;
    }
    OrderClickObj* Button(MGOrderClick* game, const std::string& id) {
        for (auto& item : game->items)
            if (item.numObj->id == id) return item.numObj.get();
        return nullptr;
    }

    MGSeed* BuildSeeds() {
        MGSeed* game = MakeInactive<MGSeed>("Game");
        game->miniGameID = "L_3_Game";
        game->sprites = {{"Images/Digits/0"}, {"Images/Digits/1"}};
        game->resetBtn = Make<MiniGameButton>("Reset");
        // Only the first and last seed have to be open, so a freshly closed row is two states away
        // from solved.
        const bool correct[] = {true, false, false, true};
        // Neighbours are given by name, not by index, so the entries must equal the names set in
        // the loop below. They form a chain: s2 lists s1 and s3, while the ends list one seed
        // each.
        const std::vector<std::vector<std::string>> lists = {{"s2"}, {"s1", "s3"}, {"s2", "s4"}, {"s3"}};
        for (int i = 0; i < 4; ++i) {
            SeedObj* s = Make<SeedObj>("s" + std::to_string(i + 1));
            s->name = "s" + std::to_string(i + 1);
            s->icon = s->sceneObject().AddComponent<engine::SpriteRenderer>();
            game->items.push_back({engine::Ref<SeedObj>(s), correct[i], lists[static_cast<std::size_t>(i)]});
        }
        game->sceneObject().SetActive(true);
        Step();
        return game;
    }
    static std::vector<bool> Opened(MGSeed* game) {
        std::vector<bool> v;
        for (auto& item : game->items) v.push_back(item.seedObj->opened);
        return v;
    }
    // Takes the seed's number as in its name, counted from 1, so 1 gives items[0], which is s1.
    SeedObj* Seed(MGSeed* game, int n) { return game->items[static_cast<std::size_t>(n - 1)].seedObj.get(); }

    // The count is free because the tests use rows of four and of five. Wires begin with curState
    // 1, so a round that starts with zeros makes them animate as soon as the puzzle runs.
    MGWire* BuildWires(int count) {
        MGWire* game = MakeInactive<MGWire>("Game");
        game->miniGameID = "L_2_Game";
        game->leftBtn = Make<MiniGameButton>("Left");
        game->centerBtn = Make<MiniGameButton>("Center");
        game->rightBtn = Make<MiniGameButton>("Right");
        for (int i = 0; i < count; ++i) {
            // The wire is activated only after both parts exist and stand at heights 1 and -1, so
            // that it wakes with the positions it later returns them to.
            Wire* w = MakeInactive<Wire>("Wire" + std::to_string(i));
            for (int part = 0; part < 2; ++part) {
                engine::SceneObject* p = engine::SceneObject::Create("Part", &w->transform());
                p->transform().SetPosition({static_cast<float>(i), part == 0 ? 1.0f : -1.0f, 0.0f});
                w->wire.emplace_back(p);
            }
            w->sceneObject().SetActive(true);
            game->wires.emplace_back(w);
        }
        game->sceneObject().SetActive(true);
        Step();
        return game;
    }
};

TEST_F(TapPuzzleTest, TheOrderButtonsSolveOnlyInTheirOrder) {
    // The right order is b, d, a, f, e, c. The first attempt swaps just the last two, so five
    // presses pass without any verdict and the sixth brings it.
    MGOrderClick* game = BuildOrder();
    // A wrong sixth press raises all six and empties the sequence.
    for (const char* id : {"b", "d", "a", "f", "c", "e"}) Tap(Button(game, id));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(game->counter, 0);
    EXPECT_EQ(game->orderList, std::vector<std::string>(6));
    for (auto& item : game->items) {
        EXPECT_FALSE(item.numObj->isUnlocked) << item.numObj->id;
        EXPECT_TRUE(item.numObj->icons[0]->sceneObject().activeSelf());
        EXPECT_FALSE(item.numObj->icons[1]->sceneObject().activeSelf());
    }
    // A pressed button stays down: a second press of it counts nothing.
    Tap(Button(game, "b"));
    Tap(Button(game, "b"));
    // Counter 1 after two taps on b shows that the repeat took no place. The five presses that
    // follow therefore complete a sequence of six.
    EXPECT_EQ(game->counter, 1);
    for (const char* id : {"d", "a", "f", "e", "c"}) Tap(Button(game, id));
    EXPECT_EQ(posted, std::vector<std::string>{"L_2_1_Game"});
    for (auto& item : game->items) EXPECT_TRUE(item.numObj->isGameUnlocked) << item.numObj->id;

    // A new visit of a solved puzzle shows every button down, and taps do nothing.
    engine::Destroy(&game->sceneObject());
    Step();
    MGOrderClick* again = BuildOrder();
    Tap(Button(again, "a"));
    EXPECT_EQ(again->counter, 0);
    for (auto& item : again->items) EXPECT_TRUE(item.numObj->icons[1]->sceneObject().activeSelf());
}

TEST_F(TapPuzzleTest, SeedsFlipTheirNeighboursInTheSecondRoundAndSaveTheirStates) {
    struct Case {
        const char* round;
        std::vector<int> taps;
        std::vector<std::vector<bool>> after;
    };
    // Round 2 reaches the same end by other taps. Tapping s2 also flips s1 and s3, giving open,
    // open, open, closed; tapping s3 then flips s2, s3 and s4, giving open, closed, closed, open.
    const Case cases[] = {
        {"1", {1, 4}, {{true, false, false, false}, {true, false, false, true}}},
        {"2", {2, 3}, {{true, true, true, false}, {true, false, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("round ") + c.round);
        GlobalData::SetRound(c.round);
        Preset("L_3_Game", "");
        // Both cases share one id, so the solved states stored by the first would otherwise be
        // restored in the second.
        MiniGameSaveData::Instance().DeleteData("L_3_Game");
        posted.clear();
        MGSeed* game = BuildSeeds();
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            // Checked before each tap, so a puzzle that reports itself solved too early fails
            // here.
            EXPECT_TRUE(posted.empty());
            Tap(Seed(game, c.taps[i]));
            EXPECT_EQ(Opened(game), c.after[i]) << "after tap " << i + 1;
        }
        EXPECT_EQ(posted, std::vector<std::string>{"L_3_Game"});
        // The stored text is read after the puzzle has been hidden; it holds one boolean per seed
        // in the order of items.
        game->sceneObject().SetActive(false);
        EXPECT_EQ(Stored("L_3_Game"), "[true,false,false,true]");
        engine::Destroy(&game->sceneObject());
        Step();
    }
}

TEST_F(TapPuzzleTest, TheSeedResetClosesEverySeedWithoutACheckAndARestoreShowsTheSavedStates) {
    Preset("L_3_Game", "[true,false,false,false]");
    MGSeed* game = BuildSeeds();
    EXPECT_EQ(Opened(game), (std::vector<bool>{true, false, false, false}));
    Tap(game->resetBtn.get());
    EXPECT_EQ(Opened(game), std::vector<bool>(4, false));
    EXPECT_TRUE(posted.empty());
    // These two taps solve the puzzle only while neighbours stay put. With round 2 rules, s1 would
    // take s2 along and s4 would take s3, leaving all four open.
    Tap(Seed(game, 1));
    Tap(Seed(game, 4));
    EXPECT_EQ(posted, std::vector<std::string>{"L_3_Game"});
}

TEST_F(TapPuzzleTest, TheWireMovesShiftAndFlip) {
    using S = std::vector<int>;
    // The first state wraps round to the end: 1,0,0,0,1 loses its leading 1 and gains it again as
    // the last entry.
    EXPECT_EQ(MGWire::ShiftLeft(S{1, 0, 0, 0, 1}), (S{0, 0, 0, 1, 1}));
    EXPECT_EQ(MGWire::ShiftRight(S{1, 0, 0, 0, 1}), (S{1, 1, 0, 0, 0}));
    EXPECT_EQ(MGWire::FlipCentre(S{0, 0, 0, 0, 0}), (S{0, 1, 1, 1, 0}));
}

TEST_F(TapPuzzleTest, FiveWiresSolveOnlyAtTheLastPressOfEachRoundsSolution) {
    struct Case {
        const char* round;
        std::vector<int> start;
        const char* presses;
    };
    // Round 1 runs 00000, 01110, 11100, 10010, 00101, 01011, 10110, 11000, 10001, 11111. Round 2
    // runs 01010, 10100, 11010, 01101, 00011, 10001, 11111. No row before the last is all ones.
    const Case cases[] = {
        {"1", {0, 0, 0, 0, 0}, "CLCLCLCLC"},
        {"2", {0, 1, 0, 1, 0}, "LCRCRC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("round ") + c.round);
        GlobalData::SetRound(c.round);
        MiniGameSaveData::Instance().DeleteData("L_2_Game");
        posted.clear();
        MGWire* game = BuildWires(5);
        EXPECT_EQ(game->wireState, c.start);
        const std::string presses = c.presses;
        for (std::size_t i = 0; i < presses.size(); ++i) {
            EXPECT_TRUE(posted.empty()) << "before press " << i + 1;
            MiniGameButton* b = presses[i] == 'L' ? game->leftBtn.get()
                                : presses[i] == 'R' ? game->rightBtn.get()
                                                    : game->centerBtn.get();
            Tap(b);
        }
        EXPECT_EQ(posted, std::vector<std::string>{"L_2_Game"});
        engine::Destroy(&game->sceneObject());
        Step();
    }
}

TEST_F(TapPuzzleTest, AWireMovesItsPartsOnlyWhenItsStateChanges) {
    GlobalData::SetRound("1");
    MGWire* game = BuildWires(4);
    // Long enough for the parts to come to rest; a shorter wait would measure them on their way.
    StepSeconds(0.4);
    // Every wire started on and was switched off: the parts move apart.
    Wire* first = game->wires[0].get();
    EXPECT_NEAR(first->wire[0]->transform().position().y, 1.48f, 1e-4f);
    EXPECT_NEAR(first->wire[1]->transform().position().y, -2.0f, 1e-4f);
    EXPECT_EQ(first->curState, 0);
    // Left on all zeros changes nothing: no wire moves.
    Tap(game->leftBtn.get());
    Step();
    EXPECT_NEAR(first->wire[0]->transform().position().y, 1.48f, 1e-4f);
    // The centre turns wires 1 to 3 on: they move back.
    Tap(game->centerBtn.get());
    StepSeconds(0.4);
    EXPECT_NEAR(game->wires[1]->wire[0]->transform().position().y, 1.0f, 1e-4f);
    // Wire 0 lies outside the centre flip, so it has to stay apart while wire 1 closes.
    EXPECT_NEAR(first->wire[0]->transform().position().y, 1.48f, 1e-4f);
}

TEST_F(TapPuzzleTest, APuzzleHiddenAndShownAgainStillAnswersItsPieces) {
    GlobalData::SetRound("1");
    MGWire* wires = BuildWires(5);
    wires->sceneObject().SetActive(false);
    EXPECT_FALSE(wires->leftBtn->onClick) << "hidden: the buttons are free";
    wires->sceneObject().SetActive(true);
    Tap(wires->centerBtn.get());
    // The centre acted exactly once: a handler attached twice would flip the middle three back to
    // 0.
    EXPECT_EQ(wires->wireState, (std::vector<int>{0, 1, 1, 1, 0}));

    MGSeed* seeds = BuildSeeds();
    seeds->sceneObject().SetActive(false);
    seeds->sceneObject().SetActive(true);
    Tap(Seed(seeds, 1));
    Tap(Seed(seeds, 4));
    // The wires are still in the scene at 0,1,1,1,0, which is unsolved, so only the seeds' id may
    // appear.
    EXPECT_EQ(posted, std::vector<std::string>{"L_3_Game"});
}

}  // namespace
}  // namespace Brinmor4
