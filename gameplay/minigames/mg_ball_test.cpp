/*
 * Builds the ball puzzle's field in code and checks it from the outside: the path the ball takes,
 * the walls and baffles that turn it, the two buttons and the saved directions. A test that needs
 * saved input presets it before calling MakeField, because the directions are loaded while the
 * field is switched on. Most behaviour is then driven by taps, clicks and stepped time, while the
 * finer geometry checks call Advance or IsOutOfEdge directly and need no start.
 */
#include "gameplay/minigames/mg_ball.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "framework/core/visitor.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using engine::Vector2;
using engine::Vector3;

// The field of the levels: speed 5 from (-7, 0) heading right; baffles B0
// (-2, 0), B1 (-2, -1.8), B2 (5, -1.8), B3 (5, 0), all +1; a dot at
// (2, -1.8); the goal at (7, 0). Turning B0 and B1 to -1 solves it.
class BallTest : public testing::PuzzleTest {
  protected:
    // The list needs four entries, one per baffle, since it is indexed without a check.
    MGBall* MakeField(std::vector<bool> modifiable = {true, true, true, true}) {
        game = engine::SceneObject::Create("Game");
        // Inactive while it is put together, so the components come alive only at SetActive(true)
        // below, when the children, baffles and buttons they need are all in place.
        game->SetActive(false);
        ball = game->AddComponent<MGBall>();
        ball->miniGameID = "L_p11_1_Game";
        ball->audioID = "Audio_Ball";
        auto child = [this](const std::string& name, Vector3 at, engine::SceneObject* parent = nullptr) {
            engine::SceneObject* o = engine::SceneObject::Create(name, &(parent ? parent : game)->transform());
            o->transform().SetPosition(at);
            return o;
        };
        red = child("RedObj", {-7, 0, 0})->AddComponent<RedObj>();
        red->speed = 5.0f;
        engine::SceneObject* blues = child("Blues", {});
        child("Dot", {2, -1.8f, 0}, blues)->AddComponent<BlueObj>();
        child("Goal", {7, 0, 0});
        // The order here is the order of baffleObjs, and so also the order of the entries in the
        // saved array.
        const Vector3 places[] = {{-2, 0, 0}, {-2, -1.8f, 0}, {5, -1.8f, 0}, {5, 0, 0}};
        for (int i = 0; i < 4; ++i) {
            auto* baffle = child("B" + std::to_string(i), places[i])->AddComponent<BaffleObj>();
            baffle->modifiable = modifiable[static_cast<std::size_t>(i)];
            ball->baffleObjs.emplace_back(baffle);
        }
        ball->startBtn = child("Start", {0, -4, 0})->AddComponent<MiniGameButton>();
        ball->resetBtn = child("Reset", {2, -4, 0})->AddComponent<MiniGameButton>();
        game->SetActive(true);
        Step();
        return ball;
    }
    BaffleObj& Baffle(int i) { return *ball->baffleObjs[static_cast<std::size_t>(i)]; }
    // Goes straight to the baffle's handler, so a click on a fixed baffle reaches the code that
    // has to ignore it.
    static void Click(BaffleObj& b) {
        engine::PointerEventData e;
        e.button = 0;
        b.OnPointerClick(e);
    }
    // Fixed steps of 0.02 s until the predicate holds; false after `seconds`.
    template <class P>
    bool RunUntil(P pred, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    // Asks the manager rather than the ball, so the id has to match the miniGameID set in
    // MakeField.
    bool Solved() { return VyrGame::Visitor::MiniGame()->IsUnlock("L_p11_1_Game"); }

    // These point at what the last MakeField built; after Destroy(game) they must not be used
    // until it has run again.
    engine::SceneObject* game = nullptr;
    MGBall* ball = nullptr;
    RedObj* red = nullptr;
};

TEST_F(BallTest, SavedBafflesGuideTheBallOverItsDotIntoTheGoal) {
    Preset("L_p11_1_Game", "[-1,-1,1,1]");
    MakeField();
    EXPECT_EQ(Baffle(0).direction, -1);
    EXPECT_EQ(Baffle(2).direction, 1);
    Tap(ball->startBtn.get());
    ASSERT_TRUE(RunUntil([this] { return Solved(); }, 10.0));
    EXPECT_EQ(ball->isClear, std::vector<bool>{true});
    EXPECT_FALSE(game->transform().Find("Blues/Dot")->sceneObject().activeSelf());
    EXPECT_GT(red->transform().position().x, 6.0f);
    EXPECT_EQ(posted, std::vector<std::string>{"L_p11_1_Game"});
    // Solved, the ball fades out and keeps moving.
    StepSeconds(0.3);
    EXPECT_NEAR(red->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(red->isGameStart);
}

// B0 sends the ball up to the wall; it comes back down as (0,-1), which +1 swaps to (-1,0), runs
// to the left wall and returns to B0. The loop never reaches B1 or the dot, so the dot stays
// uncollected.
TEST_F(BallTest, WithEveryBafflePlusOneTheBallNeverSolves) {
    MakeField();
    Tap(ball->startBtn.get());
    EXPECT_FALSE(RunUntil([this] { return Solved(); }, 30.0));
    // It stays inside the field all the while (walls bounce it back).
    const Vector3 p = red->transform().position();
    // A fixed step is 5 * 0.02 = 0.1 long and the wall reverses the ball only after it has
    // crossed, so the bounds leave room for one step beyond the edge.
    EXPECT_LE(std::abs(p.x), 9.0f);
    EXPECT_LE(std::abs(p.y), 2.5f);
    EXPECT_EQ(ball->isClear, std::vector<bool>{false});
}

TEST_F(BallTest, ABaffleTurnsTheBallOncePerPassThroughItsRange) {
    struct Case {
        Vector2 heading;
        int dir;
        Vector2 turned;
    };
    const Case cases[] = {
        {{1, 0}, 1, {0, 1}},
        {{1, 0}, -1, {0, -1}},
        {{0, -1}, -1, {1, 0}},
        {{0, 1}, 1, {1, 0}},
        {{-1, 0}, 1, {0, -1}},
    };
    MakeField();
    for (const Case& c : cases) {
        SCOPED_TRACE("heading " + c.heading.ToString() + " baffle " + std::to_string(c.dir));
        // Puts the baffles and the ball back first, so that a case does not inherit the previous
        // one's turn; heading, place and speed are set after it because the reset would undo them.
        ball->OnReset();
        Baffle(0).direction = c.dir;
        red->direction = c.heading;
        // Just before the baffle, so that three steps of 0.1 stay in its range.
        red->transform().SetPosition(Vector3(-2, 0, 0) - Vector3(c.heading.x, c.heading.y, 0) * 0.05f);
        // 0.5 * 0.1 = 0.05 a step: the first step lands on the baffle's centre and turns the ball,
        // and the other five carry it 0.25 away, out of range.
        red->speed = 0.5f;
        int turns = 0;
        Vector2 last = red->direction;
        for (int s = 0; s < 6; ++s) {
            red->Advance(0.1f);
            if (!(red->direction == last)) ++turns;
            last = red->direction;
        }
        EXPECT_EQ(turns, 1) << "several steps inside the range turn it once";
        EXPECT_EQ(red->direction, c.turned);
        EXPECT_EQ(ball->curBaffle, -1) << "out of the range again";
    }
    // After leaving the range the same baffle turns it again.
    ball->OnReset();
    red->transform().SetPosition({-2.3f, 0, 0});
    red->direction = {1, 0};
    red->speed = 1.0f;
    for (int s = 0; s < 6; ++s) red->Advance(0.1f);
    EXPECT_EQ(red->direction, Vector2(0, 1));
    // The ball has turned upwards and left the range by now, so sending it down starts a new pass;
    // +1 swaps (0,-1) to (-1,0).
    red->direction = {0, -1};
    for (int s = 0; s < 7; ++s) red->Advance(0.1f);
    EXPECT_EQ(red->direction, Vector2(-1, 0)) << "coming back down through B0 (+1)";
}

TEST_F(BallTest, AWallReversesTheBallAndRestsForFourFixedSteps) {
    MakeField();
    int steps = 0;
    // Counts the ball's own moves, so the rest of the walls is measured in fixed steps and not in
    // calls of Step.
    red->onUpdate.Add(engine::Delegate<>([&steps] { ++steps; }));
    Tap(ball->startBtn.get());
    // Placed after the tap, so that no movement during the tap shifts it. From 2.12 the steps
    // reach 2.17, still inside, and then 2.22, which is past the wall.
    red->transform().SetPosition({0, 2.12f, 0});
    red->direction = {0, 1};
    red->speed = 2.5f;  // 0.05 a fixed step
    const Vector2 up(0, 1);
    ASSERT_TRUE(RunUntil([&] { return !(red->direction == up); }, 1.0));
    const float y = red->transform().position().y;
    EXPECT_TRUE(y > 2.2f && y < 2.25f) << "the first step past the wall reverses it, at " << y;
    EXPECT_FALSE(ball->isRedToCheckEdge);
    // Sent up again at once: the walls are off for four fixed steps, so it
    // goes on out; the first test after them reverses it again.
    red->direction = up;
    steps = 0;
    ASSERT_TRUE(RunUntil([&] { return !(red->direction == up); }, 1.0));
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(ball->IsOutOfEdge(red->transform().position()));
}

TEST_F(BallTest, TheFieldsEdgesByChamber) {
    MakeField();
    struct Case {
        Vector3 p;
        bool out;
    };
    // The pairs bracket the borders between chambers: at y = 1.0 the point is out at x = -4.5 but
    // in at -4.4, where the taller middle chamber begins, and on the right the low chamber begins
    // between 5.8 and 5.9. The right edge itself, 8.8, still counts as inside.
    const Case cases[] = {
        {{-8.9f, 0, 0}, true},  {{8.8f, 0, 0}, false},   {{8.81f, 0, 0}, true},
        {{-6, 0.8f, 0}, true},  {{-6, -0.85f, 0}, false}, {{-4.5f, 1.0f, 0}, true},
        {{-4.4f, 1.0f, 0}, false}, {{0, 2.25f, 0}, true}, {{0, -2.3f, 0}, false},
        {{5.8f, 2.0f, 0}, false}, {{5.9f, 0.75f, 0}, true}, {{7, -0.95f, 0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ball->IsOutOfEdge(c.p), c.out) << c.p.ToString();
}

TEST_F(BallTest, FixedBafflesTurnBlackAtTheStartUntilTheReset) {
    MakeField({false, true, true, true});
    Tap(ball->startBtn.get());
    EXPECT_EQ(Baffle(0).baffleState, BaffleObj::BaffleState::Black);
    EXPECT_EQ(Baffle(1).baffleState, BaffleObj::BaffleState::Yellow);
    Click(Baffle(0));
    Click(Baffle(1));
    EXPECT_EQ(Baffle(0).direction, 1) << "fixed: the click is ignored";
    EXPECT_EQ(Baffle(1).direction, -1) << "turnable while the ball runs";
    EXPECT_NEAR(Baffle(1).transform().localEulerAngles().z, 90.0f, 1e-3f);

    Tap(ball->resetBtn.get());
    EXPECT_EQ(Baffle(0).baffleState, BaffleObj::BaffleState::Yellow);
    EXPECT_EQ(Baffle(1).direction, 1) << "back to the scene's direction";
    EXPECT_FALSE(red->isGameStart);
    EXPECT_EQ(red->transform().position(), Vector3(-7, 0, 0));
    // MakeField sets no scale, so the 1.2 comes from the ball's own code.
    EXPECT_NEAR(red->transform().localScale().x, 1.2f, 1e-5f);
    // B0 is still not modifiable, yet it turns: what blocks a click is the black state, which the
    // reset has lifted.
    Click(Baffle(0));
    EXPECT_EQ(Baffle(0).direction, -1);
}

TEST_F(BallTest, TheBafflesAreSavedAtHideAndBadEntriesKeepTheScene) {
    struct Case {
        const char* stored;
        std::vector<int> dirs;
        bool error;
    };
    // A short list leaves the later baffles at the scene's +1. In the second case 0 and 7 are no
    // directions and keep +1, the text "-1" is read as a number, and the fifth entry has no baffle
    // and is ignored.
    const Case cases[] = {
        {"[-1,1]", {-1, 1, 1, 1}, false},
        {R"([0,"-1",7,-1,-1])", {1, -1, 1, -1}, false},
        {"nope", {1, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preset("L_p11_1_Game", c.stored);
        // Has to exist before MakeField, which is where the saved text is read and the error
        // logged.
        engine::LogCapture log;
        MakeField();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Baffle(i).direction, c.dirs[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(log.Has(engine::LogLevel::Error, std::string("MGBall: the saved input does not read: ") + c.stored),
                  c.error);
        // The reset returns the scene's directions.
        Tap(ball->resetBtn.get());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Baffle(i).direction, 1);
        engine::Destroy(game);
        Step();
    }
    Preset("L_p11_1_Game", "");
    MakeField();
    Click(Baffle(2));
    // Hiding alone writes the directions; the ball was neither started nor solved.
    game->SetActive(false);
    EXPECT_EQ(Stored("L_p11_1_Game"), "[1,1,-1,1]");
}

TEST_F(BallTest, HiddenAndShownAgainItStillAnswersItsButtonsAndKeepsTheBall) {
    Preset("L_p11_1_Game", "[-1,-1,1,1]");
    MakeField();
    Tap(ball->startBtn.get());
    StepSeconds(0.5);
    const Vector3 at = red->transform().position();
    game->SetActive(false);
    StepSeconds(0.5);
    game->SetActive(true);
    // Compared before any further step, so a difference could only come from hiding, from showing
    // or from the time spent hidden.
    EXPECT_EQ(red->transform().position(), at);
    EXPECT_TRUE(red->isGameStart);
    ASSERT_TRUE(RunUntil([this] { return Solved(); }, 10.0));
    Tap(ball->resetBtn.get());
    EXPECT_FALSE(red->isGameStart);
    Tap(ball->startBtn.get());
    EXPECT_TRUE(red->isGameStart);
}

}  // namespace
}  // namespace Brinmor4
