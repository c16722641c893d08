/*
 * Plays the push-box board through taps and checks the shared grid once the moves have landed. The
 * grid comes from the round and not from the pieces, so a test that solves the board needs pieces
 * standing on the layout's filled cells. The board is one static object that outlives each test,
 * so the round is set before a puzzle is built and the puzzle's OnAwake loads the layout afresh.
 */
#include "gameplay/minigames/push_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/global_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using Grid = MapPushBox::Grid;

struct PieceSpec {
    bool emitter;
    engine::Vector2 cell;
    engine::Vector2 facing;
};

class PushBoxTest : public testing::PuzzleTest {
  protected:
    // Both roots and all pieces must exist before SetActive, since the puzzle collects
    // PusherRoot's children once, at its start. isEmitter is set along with the class because the
    // puzzle picks the click handler by that flag.
    MGPushBox* Build(const std::vector<PieceSpec>& pieces) {
        MGPushBox* game = MakeInactive<MGPushBox>("Game");
        game->miniGameID = "L_p11_Game";
        engine::SceneObject* root = engine::SceneObject::Create("PusherRoot", &game->transform());
        engine::SceneObject::Create("BallRoot", &game->transform());
        for (const PieceSpec& p : pieces) {
            BoxObj* piece = p.emitter ? static_cast<BoxObj*>(Make<Emitter>("Emitter", &root->transform()))
                                      : static_cast<BoxObj*>(Make<Pusher>("Pusher", &root->transform()));
            piece->isEmitter = p.emitter;
            piece->originGridCoord = p.cell;
            piece->direction = p.facing;
        }
        BoxObj* box = MakeInactive<BoxObj>("Box");
        game->ballTemplate = engine::Ref<engine::SceneObject>(&box->sceneObject());
        game->resetBtn = Make<MiniGameButton>("Reset");
        game->sceneObject().SetActive(true);
        Step();
        return game;
    }
    // These pieces stand on the five filled cells of the first layout.
    static std::vector<PieceSpec> FirstRound() {
        const engine::Vector2 left{0, -1};
        return {{true, {0, 3}, left}, {true, {1, 2}, left}, {true, {2, 1}, left}, {true, {3, 4}, left},
                {false, {1, 4}, left}};
    }
    BoxObj* PieceAt(MGPushBox* game, engine::Vector2 cell) { return game->BoxAt(cell); }
    // 0.35 s is just past the 0.3 s move, so the grid and each gridCoord are up to date for the
    // next press. A failed ASSERT leaves only this helper; the calling test runs on.
    void Press(MGPushBox* game, engine::Vector2 cell) {
        BoxObj* piece = PieceAt(game, cell);
        ASSERT_NE(piece, nullptr) << cell.x << "," << cell.y;
        Tap(piece);
        StepSeconds(0.35);
    }
    // The sum works as a count because cells hold only 0 or 1.
    static int Occupied(const MapPushBox& map) {
        int n = 0;
        for (const auto& row : map.GetMap())
            for (int c : row) n += c;
        return n;
    }
};

// Round 3 shows that a round without its own layout gets the first one.
TEST_F(PushBoxTest, EachRoundStartsFromItsLayout) {
    const Grid first = {{{0, 0, 0, 1, 0}, {0, 0, 1, 0, 1}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 1}}};
    const Grid second = {{{0, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {1, 0, 0, 0, 0}}};
    for (const auto& [round, layout] : {std::pair{"1", first}, std::pair{"2", second}, std::pair{"3", first}}) {
        GlobalData::SetRound(round);
        MapPushBox::Instance().InitMap();
        EXPECT_EQ(MapPushBox::Instance().GetMap(), layout) << "round " << round;
    }
}

TEST_F(PushBoxTest, CellsLieOnTheBoardsGridAndPiecesFaceTheirDirection) {
    MapPushBox& map = MapPushBox::Instance();
    map.InitMap();
    const engine::Vector3 p = map.GetPostion({2, 3});
    EXPECT_NEAR(p.x, 1.55f, 1e-4f);
    EXPECT_NEAR(p.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(MapPushBox::GetRotation({1, 0}).z, 0.0f);
    EXPECT_FLOAT_EQ(MapPushBox::GetRotation({-1, 0}).z, 180.0f);
    EXPECT_FLOAT_EQ(MapPushBox::GetRotation({0, 1}).z, 90.0f);
    EXPECT_FLOAT_EQ(MapPushBox::GetRotation({0, -1}).z, -90.0f);
}

TEST_F(PushBoxTest, TheFirstRoundSolvesAtTheFifteenthPressAndLaterPressesPostNothing) {
    GlobalData::SetRound("1");
    MGPushBox* game = Build(FirstRound());
    // In row 0 three presses fill columns 2, 1 and 0, and the fourth sends the emitter back to
    // column 4 with a box left in column 3. Row 1 needs 3, as its pusher already fills column 4.
    // In row 2 one box goes ahead and three recoils follow. Row 3 takes four boxes ahead. 4 + 3 +
    // 4 + 4 = 15, the number of empty cells.
    const std::pair<engine::Vector2, int> presses[] = {{{0, 3}, 4}, {{1, 2}, 3}, {{2, 1}, 4}, {{3, 4}, 4}};
    int n = 0;
    for (const auto& [start, times] : presses) {
        // An emitter that recoils moves: follow it to its cell.
        engine::Ref<BoxObj> emitter(PieceAt(game, start));
        ASSERT_TRUE(emitter);
        for (int i = 0; i < times; ++i) {
            EXPECT_TRUE(posted.empty()) << "before press " << n + 1;
            Press(game, emitter->gridCoord);
            ++n;
        }
    }
    EXPECT_EQ(n, 15);
    EXPECT_EQ(posted, std::vector<std::string>{"L_p11_Game"});
    EXPECT_EQ(Occupied(MapPushBox::Instance()), 20);
    // (0, 0) holds a made box, which has no click action of its own, and (1, 4) holds the pusher,
    // whose search finds no empty cell in the row.
    Press(game, {0, 0});
    Press(game, {1, 4});
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(PushBoxTest, APusherShovesOnlyWhatTouchesItAndRecoilsWhenTheLineAheadIsFull) {
    GlobalData::SetRound("1");
    const engine::Vector2 down{1, 0};
    // A pusher at (0, 0) facing down with (1, 0) empty does nothing.
    MGPushBox* game = Build({{false, {0, 0}, down}, {true, {2, 1}, {0, -1}}});
    MapPushBox& map = MapPushBox::Instance();
    const Grid before = map.GetMap();
    Press(game, {0, 0});
    EXPECT_EQ(map.GetMap(), before);
    engine::Destroy(&game->sceneObject());
    Step();

    // A pusher at (1, 2) facing down over (2, 2) and (3, 2): the line below is
    // full to the edge, so it recoils to (0, 2) and (1, 2) empties.
    map.InitMap();
    map.originMap = Grid{};
    map.originMap[1][2] = map.originMap[2][2] = map.originMap[3][2] = 1;
    map.NewMap();
    MGPushBox* recoil = MakeInactive<MGPushBox>("Game");
    recoil->miniGameID = "L_p11_Game";
    engine::SceneObject* root = engine::SceneObject::Create("PusherRoot", &recoil->transform());
    engine::SceneObject::Create("BallRoot", &recoil->transform());
    auto* pusher = Make<Pusher>("Pusher", &root->transform());
    pusher->originGridCoord = {1, 2};
    pusher->direction = down;
    // These two only fill cells; they are never tapped, so their facing plays no part.
    for (float row : {2.0f, 3.0f}) {
        auto* box = Make<Pusher>("Block", &root->transform());
        box->originGridCoord = {row, 2};
        box->direction = {0, 1};
    }
    // Made without its creation hook's board: the board set above stays.
    recoil->mapp10 = &map;
    recoil->sceneObject().SetActive(true);
    // OnAwake calls InitMap, which loads the round's layout, so the test's own grid is put back
    // before the puzzle is stepped and pressed.
    map.originMap = Grid{};
    map.originMap[1][2] = map.originMap[2][2] = map.originMap[3][2] = 1;
    map.NewMap();
    Step();
    // The search probes (2, 2), (3, 2), the step off the edge and then (0, 2), which uses exactly
    // the four probes allowed in a column.
    Press(recoil, {1, 2});
    EXPECT_EQ(pusher->gridCoord, (engine::Vector2{0, 2}));
    EXPECT_EQ(map.GetMap()[0][2], 1);
    EXPECT_EQ(map.GetMap()[1][2], 0);
}

TEST_F(PushBoxTest, ResetWaitsForAnEmitterThenRestoresTheLayoutAndEmptiesTheBoxes) {
    GlobalData::SetRound("2");
    const engine::Vector2 right{0, 1};
    MGPushBox* game = Build({{true, {0, 1}, right}, {true, {1, 2}, right}, {true, {2, 3}, right}, {true, {3, 0}, right},
                             {false, {1, 0}, right}});
    MapPushBox& map = MapPushBox::Instance();
    const Grid layout = map.GetMap();
    // Before any emitter has been pressed the reset does nothing: a cell
    // marked by hand stays marked.
    map.UpdateMap({3, 4}, 1);
    Tap(game->resetBtn.get());
    EXPECT_EQ(map.GetMap()[3][4], 1);
    // An emitter makes a box; the reset pressed during its move kills the move.
    Tap(PieceAt(game, {3, 0}));
    // 0.1 s is inside the 0.3 s move, and the 0.5 s after the reset is long enough for a surviving
    // move to arrive.
    StepSeconds(0.1);
    EXPECT_EQ(game->BallRoot()->childCount(), 1);
    Tap(game->resetBtn.get());
    StepSeconds(0.5);
    // The comparison also covers (3, 4): the reset copied the layout over the mark made by hand.
    EXPECT_EQ(map.GetMap(), layout) << "no box arrived on the reset board";
    EXPECT_EQ(game->BallRoot()->childCount(), 0);
    EXPECT_EQ(PieceAt(game, {1, 2})->gridCoord, (engine::Vector2{1, 2}));
    EXPECT_TRUE(posted.empty());
}

// The cell below, (1, 3), is empty, so a pusher that went on to the search would turn round and
// recoil into it. The unchanged grid shows that it stops before searching.
TEST_F(PushBoxTest, APusherFacingOffTheBoardDoesNothing) {
    GlobalData::SetRound("1");
    MGPushBox* game = Build({{false, {0, 3}, {-1, 0}}, {true, {2, 1}, {0, -1}}});
    const Grid before = MapPushBox::Instance().GetMap();
    Press(game, {0, 3});
    EXPECT_EQ(MapPushBox::Instance().GetMap(), before);
}

// Switching the puzzle off removes the click handlers and switching it on adds them again. A box
// in (0, 2) proves that the emitter at (0, 3) still reaches the puzzle.
TEST_F(PushBoxTest, APuzzleShownAgainStillAnswersItsPieces) {
    GlobalData::SetRound("1");
    MGPushBox* game = Build(FirstRound());
    game->sceneObject().SetActive(false);
    game->sceneObject().SetActive(true);
    Press(game, {0, 3});
    EXPECT_EQ(MapPushBox::Instance().GetMap()[0][2], 1);
}

}  // namespace
}  // namespace Brinmor4
