#include "gameplay/minigames/mg_hex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "framework/core/visitor.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using engine::Vector3;

struct TileSpec {
    int blue = 0;
    int black = 0;
    Vector3 dir{};  // dirPoint's local position; zero: none
    bool bg = false;
};

class HexTest : public testing::PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::Current().LoadText(
            R"({"tags": ["Untagged", "Main"], "layers": {"0": "Default", "9": "MiniGame"}})", "hex test project"));
    }
    // Slots (circles of radius 0.6 on "MiniGame") at x = 0, 1.5, 3, ... each
    // holding a tile with a white and a red mask and `black` ball images.
    MGHex* MakeBoard(const std::vector<TileSpec>& tiles) {
        game = engine::SceneObject::Create("Game");
        game->SetActive(false);
        hex = game->AddComponent<MGHex>();
        hex->miniGameID = "L_p15_1_Game";
        hex->audioID = "Audio_Swap";
        engine::SceneObject* root = engine::SceneObject::Create("GridRoot", &game->transform());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Vector3 at(1.5f * static_cast<float>(i), 0, 0);
            engine::SceneObject* slotObj = engine::SceneObject::Create("Slot" + std::to_string(i), &root->transform());
            slotObj->transform().SetPosition(at);
            slotObj->SetLayer(9);
            slotObj->AddComponent<engine::CircleShape2D>()->SetRadius(0.6f);
            auto* slot = slotObj->AddComponent<GridHint>();
            engine::SceneObject* tileObj = engine::SceneObject::Create("Tile" + std::to_string(i), &game->transform());
            tileObj->transform().SetPosition(at);
            auto* tile = tileObj->AddComponent<HexGrid>();
            tile->bg = tiles[i].bg;
            tile->blueCount = tiles[i].blue;
            tile->blackCount = tiles[i].black;
            tile->ballSprite = {{"Images/Scene/Ball"}, {"Images/UI/White"}};
            if (!(tiles[i].dir == Vector3::zero())) {
                engine::SceneObject* d = engine::SceneObject::Create("Dir", &tileObj->transform());
                d->transform().SetLocalPosition(tiles[i].dir);
                tile->dirPoint = &d->transform();
            }
            tile->whiteMask = engine::SceneObject::Create("White", &tileObj->transform())
                                  ->AddComponent<engine::SpriteRenderer>();
            tile->redMask =
                engine::SceneObject::Create("Red", &tileObj->transform())->AddComponent<engine::SpriteRenderer>();
            for (int b = 0; b < tiles[i].black; ++b)
                tile->black.emplace_back(engine::SceneObject::Create("Ball", &tileObj->transform())
                                             ->AddComponent<engine::SpriteRenderer>());
            slot->grid = tile;
        }
        game->SetActive(true);
        Step();
        return hex;
    }
    GridHint* Slot(int i) { return hex->grids()[static_cast<std::size_t>(i)].get(); }
    HexGrid* TileIn(int i) { return Slot(i)->grid.get(); }
    bool Solved() { return VyrGame::Visitor::MiniGame()->IsUnlock("L_p15_1_Game"); }
    // The test content has no sound catalogue: every play is reported by the
    // sound manager under its id.
    static int Plays(const engine::LogCapture& log, const std::string& id) {
        return log.Count("播放音频项未配置:" + id);
    }

    engine::SceneObject* game = nullptr;
    MGHex* hex = nullptr;
};

// A gives 1 to the slot on its right, C needs nothing, B needs one ball.
const std::vector<TileSpec> kLevel = {{1, 0, {0.8f, 0, 0}}, {0, 0, {}}, {0, 1, {}}};

TEST_F(HexTest, ASwapRecountsWhenTheMoveEndsAndSolvesTheBoard) {
    MakeBoard(kLevel);
    HexGrid* b = TileIn(2);
    EXPECT_EQ(TileIn(1)->filledCount, 1) << "C receives A's ball at the start";
    EXPECT_FALSE(Solved());
    engine::LogCapture log;
    Tap(Slot(1));
    Tap(Slot(2));
    EXPECT_EQ(TileIn(1), b) << "the tiles are exchanged at once";
    EXPECT_EQ(Plays(log, "Audio_Swap"), 1);
    StepSeconds(0.25);
    EXPECT_EQ(b->filledCount, 0) << "no count before the move ends";
    EXPECT_EQ(Plays(log, "Audio_Switch1"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(b->filledCount, 1);
    EXPECT_NEAR(b->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(b->black[0]->transform().localScale().x, 0.0f, 0.5f) << "the ball pops in";
    EXPECT_EQ(b->black[0]->spritePath().path, "Images/Scene/Ball");
    EXPECT_EQ(Plays(log, "Audio_Switch1"), 1);
    EXPECT_TRUE(Solved());
    EXPECT_EQ(posted, std::vector<std::string>{"L_p15_1_Game"});
}

TEST_F(HexTest, TapsSelectDeselectAndSwapWithFixedTiles) {
    MakeBoard({{0, 0, {}}, {0, 0, {}}, {0, 0, {}, true}});
    HexGrid* first = TileIn(0);
    HexGrid* fixed = TileIn(2);
    engine::LogCapture log;

    // The same tile twice: selected, then not; both highlight changes click.
    Tap(Slot(0));
    EXPECT_EQ(hex->gridOne(), Slot(0));
    EXPECT_FLOAT_EQ(first->whiteMask->color().a, 1.0f);
    Tap(Slot(0));
    EXPECT_FLOAT_EQ(first->whiteMask->color().a, 0.0f);
    EXPECT_EQ(Plays(log, "Audio_Click1"), 2);
    // A fixed tile with nothing selected does nothing.
    Tap(Slot(2));
    EXPECT_EQ(TileIn(2), fixed);
    EXPECT_EQ(Plays(log, "Audio_Click1"), 2);
    // After the deselect a new selection starts cleanly; a fixed tile as the
    // second tap takes part in the swap.
    Tap(Slot(0));
    EXPECT_EQ(hex->gridOne(), Slot(0));
    Tap(Slot(2));
    EXPECT_EQ(TileIn(2), first);
    EXPECT_EQ(TileIn(0), fixed);
    EXPECT_EQ(hex->gridOne(), nullptr);
    // A fixed tile cannot be selected first.
    Tap(Slot(0));
    EXPECT_EQ(hex->gridOne(), nullptr);
}

TEST_F(HexTest, CountsFollowTheRays) {
    struct Case {
        const char* what;
        std::vector<TileSpec> board;
        int slot;
        int filled;
        bool red;
        bool filledOk;
    };
    const Case cases[] = {
        {"pointing at empty space gives nothing", {{1, 0, {0, 0.8f, 0}}, {0, 1, {}}}, 1, 0, false, false},
        {"pointing at its own slot gives nothing", {{1, 0, {0.3f, 0, 0}}, {0, 1, {}}}, 1, 0, false, false},
        {"no dirPoint gives nothing", {{1, 0, {}}, {0, 1, {}}}, 1, 0, false, false},
        {"the first slot hit takes it", {{1, 0, {0.8f, 0, 0}}, {0, 1, {}}, {0, 1, {}}}, 1, 1, false, true},
        {"three for two: two shown, red, counted as filled", {{3, 0, {0.8f, 0, 0}}, {0, 2, {}}}, 1, 2, true, true},
        {"a tile needing none that gets one is not filled", {{1, 0, {0.8f, 0, 0}}, {0, 0, {}}}, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBoard(c.board);
        HexGrid* tile = TileIn(c.slot);
        EXPECT_EQ(tile->filledCount, c.filled);
        EXPECT_EQ(tile->preFilledCount, tile->blackCount > 0 ? c.filled : 0);
        // A tile needing nothing shows no count at all.
        if (tile->blackCount > 0) {
            EXPECT_FLOAT_EQ(tile->redMask->color().a, c.red ? 1.0f : 0.0f);
        }
        EXPECT_EQ(tile->IsFilled(), c.filledOk);
        engine::Destroy(game);
        Step();
    }
}

TEST_F(HexTest, QuickSwapsCountAtTheirOwnEndsAndLeaveTilesInTheirSlots) {
    MakeBoard({{1, 0, {0.8f, 0, 0}}, {0, 0, {}}, {0, 1, {}}, {0, 0, {}}});
    HexGrid* c = TileIn(1);
    HexGrid* d = TileIn(3);
    Tap(Slot(1));
    Tap(Slot(2));  // B into slot 1: that solves the board
    StepSeconds(0.15);
    Tap(Slot(2));
    Tap(Slot(3));  // C, still on its way to slot 2, on to slot 3; D to slot 2
    StepSeconds(0.17);
    EXPECT_TRUE(Solved()) << "the first swap counts when its own move ends, not the later one's";
    StepSeconds(0.2);
    // Each tile rests on its new slot, not where the other one was caught
    // mid-move.
    EXPECT_NEAR(c->transform().position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(d->transform().position().x, 3.0f, 1e-4f);
    EXPECT_EQ(TileIn(3), c);
}

TEST_F(HexTest, AMoveCutShortByAHideIsCountedWhenShownAgain) {
    MakeBoard(kLevel);
    HexGrid* b = TileIn(2);
    Tap(Slot(1));
    Tap(Slot(2));
    StepSeconds(0.1);
    game->SetActive(false);
    StepSeconds(0.5);
    EXPECT_FALSE(Solved()) << "the move stopped with the popup";
    game->SetActive(true);
    EXPECT_NEAR(b->transform().position().x, 1.5f, 1e-4f) << "at rest in its new slot";
    Step();
    EXPECT_TRUE(Solved());
}

}  // namespace
}  // namespace Brinmor4
