/*
 * Builds a two-piece board in a scene, moves the pieces with made-up pointer events and checks
 * where they land, which points overlap, which lights are on and whether the puzzle is recorded as
 * solved. MakeBoard has to run first in a board test, as it fills the pointers that the helpers
 * and checks use. A drag then passes through the piece to the map, and a solved board ends in the
 * minigame save section, where Solved looks. The segment crossing test calls a static function and
 * needs no scene.
 */
#include "gameplay/minigames/mg_star.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "framework/core/visitor.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"

namespace Brinmor4 {
namespace {

using engine::Vector2;
using engine::Vector3;

// The map at (0, 0) with radius 3, outRadius 0.3, inRadius 0.2.
// P1: a star at its centre, a loose end at (1, 0), a line between them.
// P2: one star. Both rest off the map.
class StarTest : public testing::PuzzleTest {
  protected:
    // Screen converts through Camera::main(), so a camera tagged "Main" must exist before the
    // first drag.
    void SetUp() override {
        PuzzleTest::SetUp();
        engine::SceneObject* cam = engine::SceneObject::Create("PuzzleCamera");
        cam->SetTag("Main");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetOrthographic(true);
    }
    engine::SceneObject* Obj(const std::string& name, engine::SceneObject* parent, Vector3 local) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        o->transform().SetLocalPosition(local);
        return o;
    }
    // Only stars get a "light" child; a loose end is built without a renderer.
    StarPoint* Point(engine::SceneObject* piece, const std::string& name, Vector3 local, PointType type) {
        engine::SceneObject* o = Obj(name, piece, local);
        auto* p = o->AddComponent<StarPoint>();
        p->pointType = type;
        if (type == PointType::Star) Obj("light", o, {})->AddComponent<engine::SpriteRenderer>();
        return p;
    }
    DragStar* Piece(const std::string& name, Vector3 rest) {
        engine::SceneObject* piece = Obj(name, starRoot, rest);
        auto* drag = piece->AddComponent<DragStar>();
        drag->useOffset = true;
        drag->movement = Movement::Any;
        drag->handle = map;
        // The resting place is an object of its own under the game root, not a child of the piece,
        // so it stays put while the piece is dragged. Piece and marker share the same local
        // position because both parents sit at the origin.
        drag->originPoint = &Obj(name + "Rest", game, rest)->transform();
        return drag;
    }
    void MakeBoard(bool twoStars = false) {
        game = Obj("Game", nullptr, {});
        // Kept inactive while it is built, so that the pieces already have their points and lines,
        // and the puzzle its map, when activation wakes them. The Step at the end then lets
        // OnStart run OnInit.
        game->SetActive(false);
        star = game->AddComponent<MGStar>();
        star->miniGameID = "L_p17_1_Game";
        map = Obj("Map", game, {})->AddComponent<MapStar>();
        map->mapCircle.radius = 3.0f;
        star->mapStar = map;
        starRoot = Obj("star", game, {});
        p1 = Piece("P1", {6, 2, 0});
        Point(&p1->sceneObject(), "S", {0, 0, 0}, PointType::Star);
        StarPoint* end = Point(&p1->sceneObject(), "E", {1, 0, 0}, twoStars ? PointType::Star : PointType::PathPoint);
        engine::SceneObject* line = Obj("Line", &p1->sceneObject(), {});
        auto* path = line->AddComponent<StarPath>();
        path->start = &p1->transform().Find("S")->sceneObject().transform();
        path->end = &end->transform();
        Obj("light", line, {})->AddComponent<engine::SpriteRenderer>();
        p2 = Piece("P2", {6, -2, 0});
        Point(&p2->sceneObject(), "S", {0, 0, 0}, PointType::Star);
        game->SetActive(true);
        Step();
    }
    static Vector2 Screen(Vector3 w) {
        const Vector3 s = engine::Camera::main()->WorldToScreen(w);
        return {s.x, s.y};
    }
    // A drag of the piece by its centre to a world point.
    static void DragTo(DragStar& piece, Vector3 to) {
        // The press lands on the piece's own position, so the grab offset is zero and the centre
        // goes to the target before any snapping. The end event reuses the last position, which is
        // where the drop is judged.
        engine::PointerEventData e;
        e.pointerId = 0;
        e.position = Screen(piece.transform().position());
        piece.HandleBeginDrag(e);
        e.position = Screen(to);
        piece.HandleDrag(e);
        piece.HandleEndDrag(e);
    }
    // Index 0 is the piece's "S", index 1 is P1's "E", following hierarchy order.
    StarPoint& PointOf(DragStar* piece, int i) { return *piece->points()[static_cast<std::size_t>(i)]; }
    // Reads the recorded mark rather than the board: it stays true after a solve even if a piece
    // is moved away later.
    bool Solved() { return VyrGame::Visitor::MiniGame()->IsUnlock("L_p17_1_Game"); }
    static void ExpectAt(const engine::Transform& t, Vector3 want, const char* what) {
        EXPECT_NEAR(t.position().x, want.x, 1e-3f) << what;
        EXPECT_NEAR(t.position().y, want.y, 1e-3f) << what;
    }

    engine::SceneObject* game = nullptr;
    engine::SceneObject* starRoot = nullptr;
    MGStar* star = nullptr;
    MapStar* map = nullptr;
    DragStar* p1 = nullptr;
    DragStar* p2 = nullptr;
};

TEST_F(StarTest, APieceSnapsPointToPointAndTheBoardSolves) {
    MakeBoard();
    ASSERT_EQ(star->dragStars().size(), 2u);
    ASSERT_EQ(p1->points().size(), 2u);
    ASSERT_EQ(map->pointsList().size(), 3u);
    EXPECT_EQ(PointOf(p1, 0).id, "1");
    // Ids run on across the pieces: P1's points take 1 and 2, so P2's star is 3.
    EXPECT_EQ(PointOf(p2, 0).id, "3");
    EXPECT_EQ(map->pathsList()[0]->id, "1");

    // Nothing awake yet: P1 stays where it is dropped; its loose end is on
    // no star, so the board is not clear.
    DragTo(*p1, {-0.5f, 0, 0});
    ExpectAt(p1->transform(), {-0.5f, 0, 0}, "P1");
    EXPECT_TRUE(PointOf(p1, 0).LightOn());
    EXPECT_TRUE(map->pathsList()[0]->LightOn());
    EXPECT_FALSE(Solved());

    // P2 near the loose end moves by exactly the offset onto it.
    DragTo(*p2, {0.6f, 0.1f, 0});
    // P1's loose end is at -0.5 + 1 = 0.5. The drop at (0.6, 0.1) is about 0.14 from it, under the
    // snap reach of 0.3 + 0.2, so P2 shifts by (-0.1, -0.1).
    ExpectAt(p2->transform(), {0.5f, 0, 0}, "P2 snapped");
    EXPECT_EQ(PointOf(p1, 1).starCounter, 1);
    EXPECT_EQ(PointOf(p2, 0).pointCounter, 1);
    EXPECT_TRUE(PointOf(p2, 0).LightOn()) << "a star on a loose end stays lit";
    EXPECT_TRUE(Solved());
    // One entry: the first drop left the board unsolved, and TryUnlock posts an id only when it is
    // new.
    EXPECT_EQ(posted, std::vector<std::string>{"L_p17_1_Game"});
}

TEST_F(StarTest, ADropOffTheMapPopsBackAndClearsItsOverlaps) {
    MakeBoard();
    DragTo(*p1, {-0.5f, 0, 0});
    DragTo(*p2, {0.6f, 0.1f, 0});
    ASSERT_EQ(PointOf(p1, 1).starCounter, 1);

    DragTo(*p2, {0, 3.5f, 0});
    ExpectAt(p2->transform(), {6, -2, 0}, "back at its resting place");
    // The pop starts from zero scale; the 0.55 s stepped below is enough for it to grow back to
    // full size.
    EXPECT_NEAR(p2->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(p2->awaked());
    EXPECT_TRUE(PointOf(p2, 0).LightOn());
    EXPECT_EQ(PointOf(p1, 1).starCounter, 0) << "the other piece forgets it";
    EXPECT_TRUE(PointOf(p1, 1).targetID.empty());
    StepSeconds(0.55);
    EXPECT_NEAR(p2->transform().localScale().x, 1.0f, 1e-4f);

    // Put back, the same counts as before.
    DragTo(*p2, {0.6f, 0.1f, 0});
    // Still 1, not 2: the earlier overlap was removed when the piece left, so putting it back does
    // not count it twice.
    EXPECT_EQ(PointOf(p1, 1).starCounter, 1);
    EXPECT_EQ(PointOf(p2, 0).pointCounter, 1);
    EXPECT_EQ(PointOf(p2, 0).targetID, std::vector<std::string>{"2"});
}

TEST_F(StarTest, StarsOnStarsDarkenBothAndBlockTheSolve) {
    MakeBoard(true);  // P1's end is a star too
    DragTo(*p1, {-0.5f, 0, 0});
    DragTo(*p2, {0.45f, -0.05f, 0});
    // P1's second star is at (0.5, 0), about 0.07 from the drop, so both stars end up on the same
    // spot. P1's first star is 1.0 away and keeps its light.
    ExpectAt(p2->transform(), {0.5f, 0, 0}, "P2 snapped onto P1's second star");
    EXPECT_FALSE(PointOf(p2, 0).LightOn());
    EXPECT_FALSE(PointOf(p1, 1).LightOn());
    EXPECT_TRUE(PointOf(p1, 0).LightOn());
    EXPECT_FALSE(Solved());
    // A star leaving the map's inner circle goes dark as well.
    DragTo(*p2, {2.9f, 0, 0});
    // 2.9 is within the map radius of 3, so the piece stays awake, yet its star does not count as
    // inside. Being awake and being inside are separate conditions.
    EXPECT_TRUE(p2->awaked());
    EXPECT_FALSE(PointOf(p2, 0).inside);
    EXPECT_FALSE(PointOf(p2, 0).LightOn());
    EXPECT_TRUE(PointOf(p1, 1).LightOn());
}

TEST(StarLines, SegmentsCrossOnlyThroughEachOther) {
    struct Case {
        const char* what;
        Vector3 a, b, c, d;
        bool cross;
    };
    // The X crosses at (1, 1). The last case lies on the same two lines but stops at x = 0.9,
    // leaving a gap of 0.2, so testing infinite lines would wrongly pass it. The case out of plane
    // is the X with one segment raised by 1 in z.
    const Case cases[] = {
        {"an X", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true},
        {"touching at a shared end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, false},
        {"an end on the other's middle", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, false},
        {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false},
        {"on one line, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false},
        {"apart", {0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {2, 1, 0}, false},
        {"not in one plane", {0, 0, 0}, {2, 2, 0}, {0, 2, 1}, {2, 0, 1}, false},
        {"short of each other", {0, 0, 0}, {0.9f, 0.9f, 0}, {0, 2, 0}, {0.9f, 1.1f, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapStar::IsLineIntersect(c.a, c.b, c.c, c.d), c.cross) << c.what;
        // The answer must not depend on which segment comes first.
        EXPECT_EQ(MapStar::IsLineIntersect(c.c, c.d, c.a, c.b), c.cross) << c.what << " (swapped)";
    }
}

}  // namespace
}  // namespace Brinmor4
