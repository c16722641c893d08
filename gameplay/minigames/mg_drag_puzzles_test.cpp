// The coded lock and the design row, played through drags of their pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/render/camera.h"
#include "framework/core/visitor.h"
#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mg_coded_lock.h"
#include "gameplay/minigames/mg_design.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using engine::Vector2;
using engine::Vector3;
using VyrGame::Visitor;

// Shared base of the puzzle fixtures. Drags call a piece's pointer handlers directly in screen
// coordinates, so SetUp has to provide a camera before Screen can convert a world point.
class DragPuzzleTest : public testing::ScriptingTest {
  protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        engine::SceneObject* cam = engine::SceneObject::Create("PuzzleCamera");
        cam->SetTag("Main");
        cam->transform().SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<engine::Camera>();
        c->SetOrthographic(true);
        c->SetDepth(50);
    }
    static engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, Vector3 local) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        o->transform().SetLocalPosition(local);
        return o;
    }
    static Vector2 Screen(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreen(world);
        return {s.x, s.y};
    }
    // A drag of the piece from where it is to a world point.
    static void DragTo(DragArea& piece, Vector3 to) {
        // One event object serves the whole drag. It starts at the piece's own position, so the
        // piece is not grabbed off centre, and the last move and the release share the same point.
        engine::PointerEventData e;
        e.pointerId = 0;
        e.position = Screen(piece.transform().position());
        piece.HandleBeginDrag(e);
        e.position = Screen(to);
        piece.HandleDrag(e);
        piece.HandleEndDrag(e);
    }
    static std::string Saved(const std::string& key) { return MiniGameInputSaveData::Instance().GetData(key, "?"); }
};

// Three vertical rails at x = -1, 0, 1 with stops "0".."9" at y = 0, 0.5, ... 4.5.
class CodedLockTest : public DragPuzzleTest {
  protected:
    // Builds the lock with the correct digits 3, 7, 1 and every origin at 0. The parts hang under
    // an inactive game object that is switched on last, so the lock starts with its stops, knobs
    // and items already filled in; Step then lets it run before the test looks.
    MGCodedLock* MakeLock() {
        game = Child(nullptr, "Game", {});
        game->SetActive(false);
        auto* lock = game->AddComponent<MGCodedLock>();
        // The unlock state is asked under this id, while the knobs' input is saved under the
        // separate key "L_p3_1_Lock".
        lock->miniGameID = "L_p6_1_Game";
        lock->audioID = "Audio_Lock";
        const char* correct[] = {"3", "7", "1"};
        for (int r = 0; r < 3; ++r) {
            engine::SceneObject* railObj = Child(game, "Rail" + std::to_string(r), {float(r - 1), 0, 0});
            auto* rail = railObj->AddComponent<DragAdsorbHandle>();
            rail->movement = Movement::Vertical;
            for (int s = 0; s < 10; ++s)
                rail->infos.push_back(
                    {std::to_string(s), &Child(railObj, "Stop" + std::to_string(s), {0, 0.5f * s, 0})->transform()});
            auto* knob = Child(railObj, "Knob", {0, 0, 0})->AddComponent<DragHandle>();
            knob->movement = Movement::Vertical;
            knob->handle = rail;
            lock->items.push_back({knob, correct[r], "0"});
        }
        game->SetActive(true);
        Step();
        return lock;
    }
    DragHandle& Knob(MGCodedLock& lock, int i) { return *lock.items[static_cast<std::size_t>(i)].handle; }
    // Drags knob i onto the stop of digit d.
    void Set(MGCodedLock& lock, int i, int d) { DragTo(Knob(lock, i), {float(i - 1), 0.5f * d, 0}); }
    engine::SceneObject* game = nullptr;
};

TEST_F(CodedLockTest, TheKnobsAreSavedAtHideRestoredAndSolveOnTheLastRelease) {
    MGCodedLock* lock = MakeLock();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Knob(*lock, i).value, "0") << "a new game stands on the origins";
    Set(*lock, 0, 4);
    game->SetActive(false);
    EXPECT_EQ(Saved("L_p3_1_Lock"), R"(["4","0","0"])");

    // A new visit of the scene stands the knobs where they were.
    engine::Destroy(game);
    // The first game goes before the second is built, so a "4" on the new knob can only come from
    // the save.
    Step();
    lock = MakeLock();
    EXPECT_EQ(Knob(*lock, 0).value, "4");
    EXPECT_NEAR(Knob(*lock, 0).transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Knob(*lock, 1).transform().position().y, 0.0f, 1e-4f);

    Set(*lock, 0, 3);
    Set(*lock, 1, 7);
    EXPECT_FALSE(Visitor::MiniGame()->IsUnlock("L_p6_1_Game"));
    // Half-way between "0" and "1" snaps to the earlier stop: not solved yet.
    DragTo(Knob(*lock, 2), {1, 0.25f, 0});
    EXPECT_EQ(Knob(*lock, 2).value, "0");
    EXPECT_FALSE(Visitor::MiniGame()->IsUnlock("L_p6_1_Game"));
    // 0.3 is 0.2 from the stop at 0.5 and 0.3 from the one at 0, so the knob goes on to "1" and
    // this release completes 3, 7, 1.
    DragTo(Knob(*lock, 2), {1, 0.3f, 0});
    EXPECT_EQ(Knob(*lock, 2).value, "1");
    EXPECT_TRUE(Visitor::MiniGame()->IsUnlock("L_p6_1_Game"));
    game->SetActive(false);
    EXPECT_EQ(Saved("L_p3_1_Lock"), R"(["3","7","1"])");
}

// A short list fills the knobs from the front and leaves the rest on their origins, and a surplus
// value is ignored; neither is an error. Text that does not parse is logged and every knob keeps
// its origin.
TEST_F(CodedLockTest, ShortOrBrokenInputKeepsTheOriginsForWhatIsMissing) {
    struct Case {
        const char* stored;
        std::vector<std::string> values;
        bool error;
    };
    const Case cases[] = {
        {R"(["5"])", {"5", "0", "0"}, false},
        {R"(["1","2","3","4"])", {"1", "2", "3"}, false},
        {"{not json", {"0", "0", "0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The input must be stored before MakeLock, since the lock reads it while it starts, and
        // the log capture must be open by then too. Each case writes the key afresh, so nothing
        // left by the case before counts.
        MiniGameInputSaveData::Instance().SetData("L_p3_1_Lock", c.stored);
        engine::LogCapture log;
        MGCodedLock* lock = MakeLock();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Knob(*lock, i).value, c.values[static_cast<std::size_t>(i)]);
        EXPECT_EQ(log.Has(engine::LogLevel::Error, std::string("MGCodedLock: the saved input does not read: ") +
                                                       c.stored),
                  c.error);
        engine::Destroy(game);
        Step();
    }
}

// Four 1 x 1 tiles with corners at (+-0.5, +-0.5); the row's anchor at x = -2.
class DesignTest : public DragPuzzleTest {
  protected:
    // Builds a row whose tile i has i + 1 as its correct place and origins[i] as its first one, so
    // origins needs at least as many entries as there are tiles. The tiles start apart and at y =
    // 5, off the row: one found at y = 0 has been laid out by the row.
    MGDesign* MakeRow(std::vector<std::string> origins, int tiles = 4) {
        game = Child(nullptr, "Game", {});
        game->SetActive(false);
        auto* design = game->AddComponent<MGDesign>();
        design->miniGameID = "L_13_2_Game";
        auto* map = Child(game, "Row", {})->AddComponent<MapDesign>();
        map->fixedPoint = &Child(game, "Anchor", {-2, 0, 0})->transform();
        // Smaller than half a tile's width of 1: a tile's centre is 0.5 from the seams on both
        // sides, so a drop there reaches neither.
        map->insertRadius = 0.4f;
        map->yOffset = 1.0f;
        design->mapDesign = map;
        for (int i = 0; i < tiles; ++i) {
            engine::SceneObject* tile = Child(game, "Tile" + std::to_string(i), {float(i) * 3.0f, 5, 0});
            engine::SceneObject* corners = Child(tile, "vertex", {});
            for (Vector3 v : {Vector3(-0.5f, 0.5f, 0), Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, 0.5f, 0),
                              Vector3(0.5f, -0.5f, 0)})
                Child(corners, "v", v);
            auto* piece = tile->AddComponent<DragDesign>();
            piece->movement = Movement::Any;
            piece->handle = map;
            design->items.push_back({piece, std::to_string(i + 1), origins[static_cast<std::size_t>(i)]});
        }
        game->SetActive(true);
        Step();
        return design;
    }
    // Listed by item, not from left to right, so entry i follows the same tile through every move.
    static std::vector<float> Xs(MGDesign& d) {
        std::vector<float> out;
        for (auto& item : d.items) out.push_back(item.handle->transform().position().x);
        return out;
    }
    static std::vector<std::string> Values(MGDesign& d) {
        std::vector<std::string> out;
        for (auto& item : d.items) out.push_back(item.handle->value);
        return out;
    }
    static void ExpectXs(MGDesign& d, std::vector<float> want) {
        std::vector<float> got = Xs(d);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "tile " << i;
    }
    engine::SceneObject* game = nullptr;
};

// Four tiles of width 1 from the anchor at -2 put the seams at -1, 0 and 1 and the centres at
// -1.5, -0.5, 0.5 and 1.5, so place p stands at x = p - 2.5.
TEST_F(DesignTest, TheRowClosesUpFromTheAnchorAfterEveryMove) {
    MGDesign* d = MakeRow({"2", "1", "3", "4"});
    // Tile 1 is first: its left edge on the anchor, the others touching.
    ExpectXs(*d, {-0.5f, -1.5f, 0.5f, 1.5f});
    for (auto& item : d->items) EXPECT_NEAR(item.handle->transform().position().y, 0.0f, 1e-4f);

    // The tile of place 1 dropped on the seam of places 3 and 4: places 2
    // and 3 move down to 1 and 2.
    DragTo(*d->items[1].handle, {1.0f, 0.2f, 0});
    // From the left the row now reads items 0, 2, 1, 3, so item 1 holds place 3 and item 2 holds
    // place 2.
    EXPECT_EQ(Values(*d), (std::vector<std::string>{"1", "3", "2", "4"}));
    ExpectXs(*d, {-1.5f, 0.5f, -0.5f, 1.5f});

    // Tile 2 before place 1, at the row's left end.
    DragTo(*d->items[2].handle, {-1.8f, -0.3f, 0});
    EXPECT_EQ(Values(*d), (std::vector<std::string>{"2", "3", "1", "4"}));
    ExpectXs(*d, {-0.5f, 0.5f, -1.5f, 1.5f});
    EXPECT_FALSE(Visitor::MiniGame()->IsUnlock("L_13_2_Game"));
    // Tile 2 back onto the seam of places 3 and 4: 1, 2, 3, 4 solves the row.
    DragTo(*d->items[2].handle, {1.0f, 0.3f, 0});
    EXPECT_EQ(Values(*d), (std::vector<std::string>{"1", "2", "3", "4"}));
    ExpectXs(*d, {-1.5f, -0.5f, 0.5f, 1.5f});
    EXPECT_TRUE(Visitor::MiniGame()->IsUnlock("L_13_2_Game"));
    game->SetActive(false);
    EXPECT_EQ(Saved("L_p18_1_Design"), R"(["1","2","3","4"])");
}

TEST_F(DesignTest, AMissedDropPopsTheTileBackIntoItsPlace) {
    MGDesign* d = MakeRow({"1", "2", "3", "4"}, 4);
    struct Case {
        const char* what;
        Vector3 drop;
    };
    // The first drop is right on a seam in x, but 1.5 exceeds the yOffset of 1. The second is 0.5
    // from the seams at 0 and 1, more than the radius of 0.4. The third is 1 beyond the row's end
    // at 2.
    const Case cases[] = {
        {"far above the row", {1.0f, 1.5f, 0}},
        {"on the row, away from a seam", {0.5f, 0, 0}},
        {"beyond the right end", {3.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        DragDesign& tile = *d->items[1].handle;
        DragTo(tile, c.drop);
        EXPECT_EQ(Values(*d), (std::vector<std::string>{"1", "2", "3", "4"})) << c.what;
        EXPECT_NEAR(tile.transform().position().x, -0.5f, 1e-4f) << c.what;
        // No step has run since the release: the tile is already back in place 2 while its pop
        // still stands at the start.
        EXPECT_NEAR(tile.transform().localScale().x, 0.0f, 1e-4f) << c.what;
        // Half of the 0.5 s pop; the loose bounds check that the tile is growing without fixing
        // its curve. The further 0.3 s make 0.55 s, past the end, so the next case starts with a
        // full-sized tile.
        StepSeconds(0.25);
        EXPECT_GT(tile.transform().localScale().x, 0.1f) << c.what;
        EXPECT_LT(tile.transform().localScale().x, 1.0f) << c.what;
        StepSeconds(0.3);
        EXPECT_NEAR(tile.transform().localScale().x, 1.0f, 1e-4f) << c.what;
    }
}

TEST_F(DesignTest, SavedPlacesAreRestoredCheckedAndASolvedRowIsFixed) {
    struct Case {
        const char* stored;
        std::vector<std::string> values;
        bool error;
    };
    // The second case restores 3, 2, 1, the same as the origins, so the absence of an error is
    // what tells a completed list from a rejected one. In the third, 2 followed by the origins 2,
    // 1 gives place 2 twice, and the whole list is dropped, not just the clash.
    const Case cases[] = {
        {R"(["2","1","3"])", {"2", "1", "3"}, false},
        {R"(["3"])", {"3", "2", "1"}, false},         // the missing ones from the origins
        {R"(["2"])", {"3", "2", "1"}, true},          // so: two tiles on place 2
        {R"(["1","1","2"])", {"3", "2", "1"}, true},  // not a permutation: the origins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MiniGameInputSaveData::Instance().SetData("L_p18_1_Design", c.stored);
        engine::LogCapture log;
        MGDesign* d = MakeRow({"3", "2", "1"}, 3);
        EXPECT_EQ(Values(*d), c.values);
        EXPECT_EQ(log.Has(engine::LogLevel::Error,
                          std::string("MGDesign: the saved places are not one tile per place: ") + c.stored),
                  c.error);
        engine::Destroy(game);
        Step();
    }

    // Origins that are no permutation fall back to the item order.
    MiniGameInputSaveData::Instance().SetData("L_p18_1_Design", "");
    {
        engine::LogCapture log;
        // Place 1 is taken twice and 5 lies outside 1..3; the item order then gives tile i the
        // place i + 1.
        MGDesign* d = MakeRow({"1", "1", "5"}, 3);
        EXPECT_EQ(Values(*d), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "MGDesign \"Game\": the origin places are not one tile per place"));
        engine::Destroy(game);
        Step();
    }

    // Solved before the scene opened: the row cannot be dragged, and its
    // places are still saved.
    MiniGameInputSaveData::Instance().SetData("L_p18_1_Design", R"(["1","2","3"])");
    // Unlocked before the row is built, since the row checks this when it starts. The origins 3,
    // 2, 1 differ from the stored list, so the list saved at the end shows that the stored places
    // were restored.
    Visitor::MiniGame()->Unlock("L_13_2_Game");
    MGDesign* d = MakeRow({"3", "2", "1"}, 3);
    for (auto& item : d->items) EXPECT_FALSE(item.handle->enabled());
    game->SetActive(false);
    EXPECT_EQ(Saved("L_p18_1_Design"), R"(["1","2","3"])");
}

}  // namespace
}  // namespace Brinmor4
