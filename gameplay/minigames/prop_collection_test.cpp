/*
 * Drives both prop puzzles the way play does: a prop is picked up, held and used through the prop
 * manager, then the tests look at which places show, what was stored and which puzzle ids were
 * posted as solved. A puzzle is built inactive, filled, switched on and stepped once, so that it
 * starts with complete data. The recycle puzzle is tested only through its two static functions,
 * without a scene.
 */
#include "gameplay/minigames/prop_collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/testing/puzzle_fixture.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class PropCollectionTest : public testing::PuzzleTest {
  protected:
    MGPropCollection* Build() {
        MGPropCollection* game = MakeInactive<MGPropCollection>("Game");
        game->miniGameID = "L_3_2_Game";
        for (const char* id : {"1", "2", "3"}) {
            engine::SceneObject* shown = engine::SceneObject::Create(std::string("Shown") + id, &game->transform());
            game->items.push_back({engine::Ref<engine::SceneObject>(shown), id, "0"});
        }
        game->sceneObject().SetActive(true);
        Step();
        return game;
    }
    static void UseUp(const std::string& id) {
        Visitor::PropMgr()->PickUpProp(id);
        Visitor::PropMgr()->HoldProp(id);
        Visitor::PropMgr()->UseProp(id);
    }
    static std::vector<bool> Shown(MGPropCollection* game) {
        std::vector<bool> v;
        for (auto& item : game->items) v.push_back(item.prop->activeSelf());
        return v;
    }
};

TEST_F(PropCollectionTest, EachUsedPropPopsIntoItsPlaceAndTheLastOneSolvesAtOnce) {
    MGPropCollection* game = Build();
    EXPECT_EQ(Shown(game), std::vector<bool>(3, false));
    UseUp("2");
    EXPECT_EQ(Shown(game), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Stored("L_3_2_Game"), R"(["0","1","0"])") << "stored at every use";
    // The pop is sampled twice: 0.1 s after the use the scale is still above 1, at 0.4 s it has
    // settled back to exactly 1.
    StepSeconds(0.1);
    EXPECT_GT(game->items[1].prop->transform().localScale().x, 1.0f) << "popping";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(game->items[1].prop->transform().localScale().x, 1.0f);
    UseUp("1");
    EXPECT_TRUE(posted.empty());
    UseUp("3");
    EXPECT_EQ(posted, std::vector<std::string>{"L_3_2_Game"});
    EXPECT_EQ(Stored("L_3_2_Game"), R"(["1","1","1"])");
}

// With nothing saved, 1 and 3 fill their places and 2 stays open. A save that holds only 2
// completes the set, so the puzzle is posted on opening, without a use. A save with one entry for
// three places leaves the rest to the inventory.
TEST_F(PropCollectionTest, PropsUsedUpElsewhereCountAsBroughtAtTheStart) {
    struct Case {
        const char* stored;
        std::vector<bool> shown;
        bool solved;
    };
    // "1" and "3" were used up before the puzzle was opened.
    const Case cases[] = {
        {"", {true, false, true}, false},
        {R"(["0","1","0"])", {true, true, true}, true},
        {R"(["0"])", {true, false, true}, false},
    };
    UseUp("1");
    UseUp("3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preset("L_3_2_Game", c.stored);
        MiniGameSaveData::Instance().DeleteData("L_3_2_Game");
        posted.clear();
        MGPropCollection* game = Build();
        EXPECT_EQ(Shown(game), c.shown);
        EXPECT_EQ(posted.size(), c.solved ? 1u : 0u);
        engine::Destroy(&game->sceneObject());
        Step();
    }
}

// Ids outside 5 to 8 pass through unchanged, 56 included, so converting an id twice gives the same
// as once, and the empty id of a free slot stays empty.
TEST_F(PropCollectionTest, RecycleSlotsTakeTheSecondIdsOfTheFourRecycledProps) {
    const std::pair<const char*, const char*> cases[] = {{"5", "55"}, {"6", "56"}, {"7", "57"}, {"8", "58"},
                                                         {"3", "3"},  {"56", "56"}, {"", ""}};
    for (const auto& [used, kept] : cases) EXPECT_EQ(MGPropRecycleCollection::GetCurPropID(used), kept) << used;
}

TEST_F(PropCollectionTest, ASavedRecycleArrayIsRepairedAgainstTheInventory) {
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void()> inventory;
        V saved;
        V repaired;
    };
    PropManager& props = *Visitor::PropMgr();
    // In the first case the 56 at index 1 stays and the one at index 3 is cleared. In the third, 6
    // is used up while 56 is in no slot and not in the backpack, so 56 goes to index 1, the first
    // empty entry after the 3.
    const Case cases[] = {
        {"a duplicate keeps its first slot", [] {}, {"", "56", "3", "56"}, {"", "56", "3", ""}},
        {"a slot id back in the backpack frees its slot", [&] { props.PickUpProp("56"); }, {"56", "", "", ""},
         {"", "", "", ""}},
        {"a used-up first id whose slot id is nowhere fills the first free slot",
         [&] {
             props.PickUpProp("6");
             props.HoldProp("6");
             props.UseProp("6");
         },
         {"3", "", "", ""},
         {"3", "56", "", ""}},
        {"no free slot: nothing changes",
         [&] {
             props.PickUpProp("6");
             props.HoldProp("6");
             props.UseProp("6");
         },
         {"3", "4", "1", "2"},
         {"3", "4", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sections are shared instances, so props left from one case would change the repair
        // in the next.
        PropSaveData::Instance().Data() = {};
        PropBackpackSaveData::Instance().Data() = {};
        c.inventory();
        EXPECT_EQ(MGPropRecycleCollection::FixData(c.saved), c.repaired);
    }
}

}  // namespace
}  // namespace Brinmor4
