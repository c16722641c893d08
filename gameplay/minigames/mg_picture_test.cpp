/*
 * Plays the picture puzzle through a small scene built in code: four grid cells, two tray cells
 * and four tiles. The tests drag tiles by pointer events or post the prop event, then compare the
 * tiles' values, their resting places and the stored text. Values change at the drop itself, while
 * positions need stepped time, so the two are checked separately. The round is global state that
 * the board reads when it is built, so a test sets it before MakePicture and puts it back to "1"
 * at the end.
 */
#include "gameplay/minigames/mg_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input_injector.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/global_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4 {
namespace {

using engine::Vector2;
using engine::Vector3;
using VyrGame::Visitor;

// Grid cells c0 (0, 0), c1 (1, 0), c2 (0, -1), c3 (1, -1), tray t0 (3, 0),
// t1 (3, -1); moveableDis 0.5. T0 starts on c1 (right on c0), T1 on c0
// (right on c1), T2 on t0 (right on c2), T3 waits hidden on t1 for the prop
// "P_Piece" (right on c3).
class PictureTest : public testing::PuzzleTest {
  protected:
    // The main camera has to exist before a drag or a prop event, since both turn world points
    // into screen points and back.
    void SetUp() override {
        PuzzleTest::SetUp();
        engine::SceneObject* cam = engine::SceneObject::Create("PuzzleCamera");
        cam->SetTag("Main");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetOrthographic(true);
    }
    static engine::SceneObject* Obj(const std::string& name, engine::SceneObject* parent, Vector3 at) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        o->transform().SetPosition(at);
        return o;
    }
    // Builds the game inactive and switches it on at the end, so that it starts with its cells,
    // tiles and items in place. The Step lets the start run before a test looks at the values.
    MGPicture* MakePicture() {
        game = Obj("Game", nullptr, {});
        game->SetActive(false);
        picture = game->AddComponent<MGPicture>();
        picture->miniGameID = "L_13_1_Game";
        engine::SceneObject* cells = Obj("Cells", game, {});
        cellsPoint = cells->AddComponent<PicturePoint>();
        cellsPoint->insideGridCount = 4;
        cellsPoint->moveableDis = 0.5f;
        const std::pair<const char*, Vector3> places[] = {{"c0", {0, 0, 0}}, {"c1", {1, 0, 0}}, {"c2", {0, -1, 0}},
                                                          {"c3", {1, -1, 0}}, {"t0", {3, 0, 0}},  {"t1", {3, -1, 0}}};
        // The order here is the cell index: c0 to c3 are 0 to 3 and, with insideGridCount 4, t0
        // and t1 are the tray cells 4 and 5.
        for (const auto& [name, at] : places) Obj(name, cells, at);
        engine::SceneObject* tiles = Obj("picture", game, {});
        const char* origin[] = {"c1", "c0", "t0", "t1"};
        const char* right[] = {"c0", "c1", "c2", "c3"};
        for (int i = 0; i < 4; ++i) {
            // The tiles start at (5, 5), away from the cells, so a tile still found there was not
            // placed by loading.
            engine::SceneObject* tileObj = Obj("T" + std::to_string(i), tiles, {5, 5, 0});
            Obj("Icon", tileObj, {5, 5, 0})->AddComponent<engine::SpriteRenderer>();
            tileObj->AddComponent<engine::BoxShape2D>();
            auto* tile = tileObj->AddComponent<DragPicture>();
            tile->movement = Movement::Any;
            tile->handle = cellsPoint;
            picture->items.push_back({tile, {right[i]}, origin[i], i == 3 ? "P_Piece" : ""});
        }
        game->SetActive(true);
        Step();
        return picture;
    }
    DragPicture& Tile(int i) { return *picture->items[static_cast<std::size_t>(i)].handle; }
    std::vector<std::string> Values() {
        std::vector<std::string> out;
        for (auto& item : picture->items) out.push_back(item.handle->value);
        return out;
    }
    static Vector2 Screen(Vector3 w) {
        const Vector3 s = engine::Camera::main()->WorldToScreen(w);
        return {s.x, s.y};
    }
    // A whole drag without a frame in between. It begins at the tile's own position, so the
    // pointer has no offset and the tile ends at the given point.
    static void DragTo(DragPicture& tile, Vector3 to) {
        engine::PointerEventData e;
        e.pointerId = 0;
        e.position = Screen(tile.transform().position());
        tile.HandleBeginDrag(e);
        e.position = Screen(to);
        tile.HandleDrag(e);
        tile.HandleEndDrag(e);
    }
    void ExpectRestsAt(DragPicture& tile, Vector3 at, const std::string& what) {
        // Longer than the 0.2 s slide, so the tile has arrived when its position is read.
        StepSeconds(0.25);
        EXPECT_NEAR(tile.transform().position().x, at.x, 1e-4f) << what;
        EXPECT_NEAR(tile.transform().position().y, at.y, 1e-4f) << what;
    }
    // Icon and collider are both required, as ShowTile switches the two together.
    bool Shown(DragPicture& tile) {
        return tile.transform().Find("Icon")->sceneObject().activeSelf() &&
               tile.GetComponent<engine::Collider2D>()->enabled();
    }
    // The prop used with the pointer over a world point.
    void UseProp(const std::string& id, Vector3 at) {
        // The Step makes the input report the new pointer position before the event handler reads
        // it.
        engine::InputInjector::PointerMove(-1, Screen(at));
        Step();
        Visitor::EventCenter().PostEvent(EventConst::UseProp, UserPropArgs::Create(id, true));
    }
    bool Solved() { return Visitor::MiniGame()->IsUnlock("L_13_1_Game"); }

    engine::SceneObject* game = nullptr;
    MGPicture* picture = nullptr;
    PicturePoint* cellsPoint = nullptr;
};

TEST_F(PictureTest, DropsSwapFillAndThePropTileCompletesThePicture) {
    MakePicture();
    EXPECT_EQ(Values(), (std::vector<std::string>{"c1", "c0", "t0", "t1"}));
    EXPECT_FALSE(Shown(Tile(3))) << "its prop has not been used; it waits on its tray cell";

    // T0 lands at squared distance 0.01 + 0.04 = 0.05 from c0, under the limit of 0.25. T1 lies
    // there and gets c1, the cell T0 came from.
    DragTo(Tile(0), {0.1f, 0.2f, 0});
    EXPECT_EQ(Values(), (std::vector<std::string>{"c0", "c1", "t0", "t1"})) << "grid tiles swap";
    ExpectRestsAt(Tile(1), {1, 0, 0}, "the other tile moved into the old cell");
    ExpectRestsAt(Tile(0), {0, 0, 0}, "the dropped tile in its new cell");

    // Squared distance 0.05 from c2, which is empty, so a tray tile may take it even in round "1".
    // T3 still has the value t1, so the puzzle stays unsolved.
    DragTo(Tile(2), {0.2f, -0.9f, 0});
    EXPECT_EQ(Tile(2).value, "c2");
    EXPECT_TRUE(cellsPoint->infos()[4].empty) << "its tray cell is free";
    EXPECT_FALSE(Solved());

    // The prop: the tile appears under the pointer and slides into the
    // nearest free grid cell; the input is saved at once.
    Visitor::PropMgr()->PickUpProp("P_Piece");
    // T0, T1 and T2 hold c0, c1 and c2, which leaves c3 as the one free grid cell.
    UseProp("P_Piece", {1.3f, -1.2f, 0});
    EXPECT_TRUE(Shown(Tile(3)));
    // No time has been stepped since the event, so the slide has not yet moved the tile, although
    // its value is already c3.
    EXPECT_NEAR(Tile(3).transform().position().x, 1.3f, 1e-3f) << "first under the pointer";
    EXPECT_EQ(Tile(3).value, "c3");
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Stored("L_13_1_Picture"), R"(["c0","c1","c2","c3"])");
    ExpectRestsAt(Tile(3), {1, -1, 0}, "slid into c3");
}

TEST_F(PictureTest, TrayTilesTakeOnlyFreeCellsInRoundOneAndSwapInRoundTwo) {
    struct Case {
        const char* round;
        std::vector<std::string> after;
    };
    // The same drop in both rounds. T1 occupies c0, so in round "1" the tray tile goes back; in
    // round "2" T2 takes c0 and T1 goes to t0.
    const Case cases[] = {
        {"1", {"c1", "c0", "t0", "t1"}},
        {"2", {"c1", "t0", "c0", "t1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("round ") + c.round);
        // Has to come before MakePicture, because the board fixes its outside flags for the round
        // while it is built.
        GlobalData::SetRound(c.round);
        MakePicture();
        DragTo(Tile(2), {0.1f, 0.1f, 0});  // the tray tile onto T1's cell
        EXPECT_EQ(Values(), c.after);
        ExpectRestsAt(Tile(2), std::string(c.round) == "1" ? Vector3(3, 0, 0) : Vector3(0, 0, 0), "T2");
        engine::Destroy(game);
        Step();
    }
    GlobalData::SetRound("1");
}

TEST_F(PictureTest, DropsFarFromTheGridOrIntoTheTrayGoBack) {
    MakePicture();
    // The first drop is 0.25 + 0.36 = 0.61 from both c0 and c1, above 0.25. The second lies
    // exactly on t1, but the nearest grid cell c3 is 2 away, and the third is 2 away from c0.
    const Vector3 drops[] = {{0.5f, 0.6f, 0}, {3, -1, 0}, {-2, 0, 0}};
    for (const Vector3& at : drops) {
        DragTo(Tile(0), at);
        EXPECT_EQ(Values(), (std::vector<std::string>{"c1", "c0", "t0", "t1"})) << at.ToString();
        ExpectRestsAt(Tile(0), {1, 0, 0}, "back on c1 from " + at.ToString());
    }
    // The refused drops left the occupancy of c1 as it was.
    EXPECT_FALSE(cellsPoint->infos()[1].empty);
}

TEST_F(PictureTest, EachRoundKeepsItsOwnInputAndBadCellsAreReported) {
    MakePicture();
    DragTo(Tile(0), {0, 0, 0});
    // The game is switched off before the stored text is read, so this covers the input kept when
    // the puzzle is closed.
    game->SetActive(false);
    EXPECT_EQ(Stored("L_13_1_Picture"), R"(["c0","c1","t0","t1"])");
    engine::Destroy(game);
    Step();

    GlobalData::SetRound("2");
    MakePicture();
    EXPECT_EQ(Values(), (std::vector<std::string>{"c1", "c0", "t0", "t1"})) << "round 2 starts from the origins";
    // T2 comes from the tray onto c0, held by T1. Round "2" allows the swap, so t0 ends up in the
    // stored text for T1.
    DragTo(Tile(2), {0, 0, 0});
    game->SetActive(false);
    EXPECT_EQ(Stored("L_13_1_Picture_On2"), R"(["c1","t0","c0","t1"])");
    EXPECT_EQ(Stored("L_13_1_Picture"), R"(["c0","c1","t0","t1"])");
    engine::Destroy(game);
    Step();
    GlobalData::SetRound("1");

    // A saved cell that does not exist leaves its tile where the scene put it.
    Preset("L_13_1_Picture", R"(["zz","c1"])");
    // The capture has to exist before MakePicture, because the error is logged while the saved
    // input is loaded.
    engine::LogCapture log;
    MakePicture();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PicturePoint \"Cells\": no cell is named \"zz\""));
    EXPECT_EQ(Tile(1).value, "c1");
    EXPECT_EQ(Tile(2).value, "t0") << "missing entries keep the origins";
    // T0 still stands where MakePicture created it, as no cell was found for "zz".
    EXPECT_NEAR(Tile(0).transform().position().x, 5.0f, 1e-4f);
}

// Covers the check in OnInit. The game is destroyed while the prop is used, so the tile can't be
// shown by the event handler and has to be shown by the next start.
TEST_F(PictureTest, APropTileUsedBeforeShowsAtTheStart) {
    Visitor::PropMgr()->PickUpProp("P_Piece");
    MakePicture();
    EXPECT_FALSE(Shown(Tile(3))) << "still in the bar";
    engine::Destroy(game);
    Step();
    Visitor::PropMgr()->UseProp("P_Piece");
    MakePicture();
    EXPECT_TRUE(Shown(Tile(3)));
}

}  // namespace
}  // namespace Brinmor4
