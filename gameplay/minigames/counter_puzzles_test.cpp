/*
 * Plays counter puzzles through taps, then looks at the ids collected in `posted`, at the pieces
 * and at the stored text. Build makes an inactive game with its pieces, a test sets further fields
 * and saved input, and Show activates the game so that it starts with all of that in place. Preset
 * must therefore come before Show. Hiding the game writes its state, which Stored reads back. On
 * the wheels and dials a counter is one less than the value it stands for, so counter 2 answers to
 * the correct value "3".
 */
#include "gameplay/minigames/counter_puzzles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "game/player/player_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class CounterPuzzleTest : public testing::PuzzleTest {
  protected:
    // A puzzle of `T` with one piece of `P` per correct value, inactive.
    template <class T, class P>
    T* Build(const std::string& id, const std::vector<std::string>& correct, int positions) {
        T* game = MakeInactive<T>("Game");
        game->miniGameID = id;
        for (std::size_t i = 0; i < correct.size(); ++i) {
            P* piece = Make<P>("Piece" + std::to_string(i));
            piece->numLitmit = positions;
            // Piece types without an `icon` member skip this line: `piece` depends on P, so the
            // requires test is simply false for them instead of failing to compile.
            if constexpr (requires { piece->icon; }) piece->icon = piece->sceneObject().template AddComponent<engine::SpriteRenderer>();
            game->items.push_back({engine::Ref<CounterObj>(piece), correct[i], false});
        }
        return game;
    }
    // Returns the base type. A test that needs more casts it to the piece type it passed to Build,
    // and that type must match.
    static CounterObj* Piece(CounterMiniGame* game, std::size_t i) { return game->items[i].numObj.get(); }
    void Show(MiniGame* game) {
        // The step after the activation lets the game start and restore its input before a test
        // taps or asserts.
        game->sceneObject().SetActive(true);
        Step();
    }
};

TEST_F(CounterPuzzleTest, TheNumberWheelsUnlockAtTheirCorrectValuesAndSaveTheCountersWhenHidden) {
    MGNumClick* game = Build<MGNumClick, NumClickObj>("L_1_Game", {"3", "7", "1"}, 10);
    game->sprites = Digits();
    Show(game);
    // Two taps on the first wheel and six on the second: the eighth tap solves.
    const std::vector<std::size_t> taps = {0, 0, 1, 1, 1, 1, 1, 1};
    // Two taps bring wheel 0 from value 1 to "3" and six bring wheel 1 to "7"; wheel 2 already
    // stands at "1". The check before each tap proves that no earlier combination solves the
    // puzzle.
    for (std::size_t n = 0; n < taps.size(); ++n) {
        EXPECT_TRUE(posted.empty()) << "before tap " << n + 1;
        Tap(Piece(game, taps[n]));
    }
    EXPECT_EQ(posted, std::vector<std::string>{"L_1_Game"});
    auto* wheel = static_cast<NumClickObj*>(Piece(game, 1));
    // The picture follows the counter: six taps show digit 6 although the wheel's value is 7.
    EXPECT_EQ(wheel->icon->sprite(), Digit(6));
    game->sceneObject().SetActive(false);
    EXPECT_EQ(Stored("L_1_Game"), R"(["2","6","0"])");
}

TEST_F(CounterPuzzleTest, AWheelWrapsAfterItsLastPositionAndRestoresWithoutSound) {
    // Counter 9 is the last of ten positions and stands for value 10. Counter 2 on the other wheel
    // is already the correct "3", so the single tap that wraps the first wheel to value 1 solves
    // the puzzle.
    Preset("L_1_Game", R"(["9","2"])");
    MGNumClick* game = Build<MGNumClick, NumClickObj>("L_1_Game", {"1", "3"}, 10);
    game->sprites = Digits();
    Show(game);
    auto* first = static_cast<NumClickObj*>(Piece(game, 0));
    EXPECT_EQ(first->counter, 9);
    EXPECT_EQ(first->icon->sprite(), Digit(9));
    EXPECT_TRUE(posted.empty()) << "a restore runs no check";
    Tap(first);
    EXPECT_EQ(first->counter, 0);
    EXPECT_EQ(first->value(), 1);
    EXPECT_EQ(first->icon->sprite(), Digit(0));
    EXPECT_EQ(posted, std::vector<std::string>{"L_1_Game"}) << "1 and 3 are the correct values";
}

TEST_F(CounterPuzzleTest, SavedInputThatDoesNotReadOrIsShortGivesTheDefaults) {
    struct Case {
        const char* stored;
        std::vector<int> counters;
        bool error;
    };
    // Missing entries fall back to 0 and a fourth entry for three pieces is ignored, both without
    // an error. Text that is not JSON, and JSON that is not an array, give all defaults and one
    // logged error.
    const Case cases[] = {
        {"", {0, 0, 0}, false},
        {R"(["2"])", {2, 0, 0}, false},
        {R"(["1","2","3","4"])", {1, 2, 3}, false},
        {"not json", {0, 0, 0}, true},
        {R"({"a":1})", {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preset("L_1_Game", c.stored);
        // Made anew for each case and before Show, because the error is logged while the game
        // starts.
        engine::LogCapture log;
        MGNumClick* game = Build<MGNumClick, NumClickObj>("L_1_Game", {"3", "7", "1"}, 10);
        Show(game);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Piece(game, i)->counter, c.counters[i]) << "piece " << i;
        EXPECT_EQ(log.Has(engine::LogLevel::Error, std::string("L_1_Game: the saved input does not read: ") + c.stored),
                  c.error);
        // The next case reuses the same id, so the old game has to be gone first. The next Preset
        // runs after this step and so replaces anything stored under that id.
        engine::Destroy(&game->sceneObject());
        Step();
    }
}

TEST_F(CounterPuzzleTest, ACorrectValueIsComparedAsExactText) {
    MGNumClick* game = Build<MGNumClick, NumClickObj>("L_1_Game", {"03"}, 10);
    Show(game);
    // Twelve taps on ten positions pass every value and end at 3 for the second time. None of them
    // equals "03" as text, though 3 would match as a number.
    for (int i = 0; i < 12; ++i) Tap(Piece(game, 0));
    EXPECT_TRUE(posted.empty());
}

TEST_F(CounterPuzzleTest, PiecesIgnoreTapsWithoutControl) {
    MGNumClick* game = Build<MGNumClick, NumClickObj>("L_1_Game", {"2"}, 10);
    Show(game);
    PlayerData::BanControl();
    Tap(Piece(game, 0));
    EXPECT_EQ(Piece(game, 0)->counter, 0);
    // Control has to come back before the second tap, which moves the counter to 1, value "2", and
    // solves the puzzle. The ignored tap was not kept for later.
    PlayerData::GainControl();
    Tap(Piece(game, 0));
    EXPECT_EQ(posted, std::vector<std::string>{"L_1_Game"});
}

TEST_F(CounterPuzzleTest, TheGraphPieceShowsOneIconMoreThanItsPosition) {
    MGGraphNumClick* game = Build<MGGraphNumClick, GraphNumObj>("L_1_1_Game", {"2", "4"}, 4);
    game->sprite = {"Images/Digits/1"};
    for (std::size_t p = 0; p < 2; ++p) {
        auto* piece = static_cast<GraphNumObj*>(Piece(game, p));
        // The icons are children of the piece and must exist before Show: the test never fills
        // `piece->icons`, yet expects four entries there after the start.
        for (int i = 0; i < 4; ++i) Make<engine::SpriteRenderer>("Icon" + std::to_string(i), &piece->transform());
        piece->iconsRoot = &piece->transform();
    }
    Show(game);
    auto* piece = static_cast<GraphNumObj*>(Piece(game, 1));
    ASSERT_EQ(piece->icons.size(), 4u);
    auto shown = [&] {
        int n = 0;
        for (auto& icon : piece->icons) n += icon->sprite() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 1) << "position 0 shows one icon";
    // The third tap brings this piece to its correct value 4, but the other piece still stands at
    // 1, so nothing is posted. The fourth tap wraps to position 0.
    for (int expected : {2, 3, 4, 1}) {
        Tap(piece);
        EXPECT_EQ(shown(), expected);
    }
    // One tap sets the first piece to 2. The second piece is back at 1 and needs three taps to
    // reach 4, so only the last one solves.
    Tap(Piece(game, 0));
    Tap(piece);
    Tap(piece);
    EXPECT_TRUE(posted.empty());
    Tap(piece);
    EXPECT_EQ(posted, std::vector<std::string>{"L_1_1_Game"});
}

TEST_F(CounterPuzzleTest, TheDialTurnsAnEighthATapAndNeedsTheOtherPuzzleSolved) {
    MGTele* game = Build<MGTele, TeleObj>("L_p17_2_Game", {"3", "5"}, 8);
    Show(game);
    auto* dial = static_cast<TeleObj*>(Piece(game, 1));
    const float rotations[] = {-45, -90, -135, -180, 135, 90, 45, 0};
    for (float z : rotations) {
        Tap(dial);
        const float got = dial->transform().localEulerAngles().z;
        // Angles may come back as 315 instead of -45. The remainder folds the difference into -180
        // to 180, so both count as equal.
        EXPECT_NEAR(std::remainder(got - z, 360.0f), 0.0f, 1e-3f) << "counter " << dial->counter;
    }
    // Right dials while "L_p17_1_Game" is unsolved: nothing.
    Tap(Piece(game, 0));
    Tap(Piece(game, 0));
    for (int i = 0; i < 4; ++i) Tap(dial);
    // Waits longer than the 0.5 s unlock delay, so the empty list shows a refusal and not a
    // pending unlock.
    StepSeconds(1.0);
    EXPECT_TRUE(posted.empty());
    game->sceneObject().SetActive(false);
    EXPECT_EQ(Stored("L_p17_2_Game"), R"(["2","4"])");

    // Solved elsewhere since: a new visit unlocks 0.5 s after its first frame.
    Visitor::MiniGame()->Unlock("L_p17_1_Game");
    // Leaves only what the second visit posts for the check at the end.
    posted.clear();
    engine::Destroy(&game->sceneObject());
    Step();
    // No taps follow: the stored counters 2 and 4 restore the dials to "3" and "5".
    MGTele* again = Build<MGTele, TeleObj>("L_p17_2_Game", {"3", "5"}, 8);
    Show(again);
    StepSeconds(0.45);
    EXPECT_TRUE(posted.empty());
    StepSeconds(0.1);
    EXPECT_EQ(posted, std::vector<std::string>{"L_p17_2_Game"});
}

TEST_F(CounterPuzzleTest, TheFadingDigitIgnoresTapsAndTheCoversLiftOnce) {
    Visitor::MiniGame()->Unlock("L_p15_1_Game");
    Visitor::MiniGame()->Unlock("L_p6_Use_Tower");
    // Digit 2's cover was lifted on an earlier visit; digit 0's puzzle is new.
    Preset("L_p17_OpenBox", R"(["1","0","0","0","False","False","True","False"])");
    P17NumMgr* game = Build<P17NumMgr, P17NumObj>("L_p17_OpenBox", {"2", "5", "8", "3"}, 10);
    game->sprites = Digits();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* digit = engine::SceneObject::Create("Digit" + std::to_string(i));
        digit->SetActive(false);
        game->numGos.emplace_back(digit);
        game->coverSR.emplace_back(Make<engine::SpriteRenderer>("Cover" + std::to_string(i)));
    }
    Show(game);
    EXPECT_TRUE(game->numGos[0]->activeSelf());
    EXPECT_FALSE(game->numGos[1]->activeSelf());
    EXPECT_TRUE(game->numGos[2]->activeSelf());
    EXPECT_FALSE(game->coverSR[2]->sceneObject().activeSelf()) << "lifted before: gone at once";
    EXPECT_TRUE(game->coverSR[0]->sceneObject().activeSelf()) << "new: fades";
    StepSeconds(0.55);
    EXPECT_NEAR(game->coverSR[0]->color().a, 0.0f, 1e-4f);
    // Digit 1's puzzle is still unsolved, so its cover keeps full alpha.
    EXPECT_FLOAT_EQ(game->coverSR[1]->color().a, 1.0f);

    auto* digit = static_cast<P17NumObj*>(Piece(game, 0));
    // The counter moves from 1 to 2 at once, while the piece stays busy until its fade is over; a
    // tap in between is dropped.
    Tap(digit);
    EXPECT_EQ(digit->counter, 2);
    Tap(digit);
    EXPECT_EQ(digit->counter, 2) << "busy while fading";
    StepSeconds(0.55);
    EXPECT_FALSE(digit->IsBusy());
    EXPECT_EQ(digit->icon->sprite(), Digit(2));
    game->sceneObject().SetActive(false);
    // Entry 4 has become "True" because digit 0's cover lifted during this visit.
    EXPECT_EQ(Stored("L_p17_OpenBox"), R"(["2","0","0","0","True","False","True","False"])");
}

}  // namespace
}  // namespace Brinmor4
