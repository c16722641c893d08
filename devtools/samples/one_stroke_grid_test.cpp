#include "devtools/samples/one_stroke_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

using T = StateF0A::ItemType;

// A 3 x 2 grid of unit cells with no spacing, its top-left cell centred
// near (0, 0):
//   (0,0) full   (1,0) empty    (2,0) empty
//   (0,1) empty  (1,1) disable  (2,1) empty
class OneStrokeTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::SceneObject* cell = world().CreateObject("Cell");
        cell->SetActive(false);
        auto* state = cell->AddComponent<StateF0A>();
        state->child = world().CreateObject("Visual", &cell->transform());
        state->bg = world().CreateObject("Bg", &state->child->transform());
        state->lightItem = world().CreateObject("Light", &state->child->transform());

        list = world().CreateObject("Grid")->AddComponent<ItemListF0A>();
        list->hCount = 3;
        list->vCount = 2;
        list->size = {1, 1};
        list->space = {0, 0};
        list->autoCreate = false;
        list->templ = cell;

        game = world().CreateObject("Game")->AddComponent<GameF0A>();
        game->itemList = list;
        game->cfgs.push_back({{T::full, T::empty, T::empty, T::empty, T::disable, T::empty}});
        Step();
    }
    // The centre of cell (x, y).
    static engine::Vector3 At(int x, int y) { return {x + 0.5f, -(y + 0.5f), 0}; }
    std::string Path() const {
        std::string out;
        for (const auto& c : game->currentItems) {
            if (!out.empty()) out += " ";
            out += std::to_string(c->currentIndex.IntX()) + "," + std::to_string(c->currentIndex.IntY());
        }
        return out;
    }
    T TypeAt(int x, int y) const { return list->GetSceneObject(x, y)->itemType; }

    ItemListF0A* list = nullptr;
    GameF0A* game = nullptr;
};

TEST_F(OneStrokeTest, TheGridIsTypedInCreationOrderAndThePathStartsAtTheHead) {
    ASSERT_NE(list->HeadItem(), nullptr);
    EXPECT_EQ(list->HeadItem(), list->GetSceneObject(0, 0));
    EXPECT_EQ(list->EmptyCount(), 5) << "every cell but the disabled one";
    EXPECT_EQ(Path(), "0,0");
    EXPECT_EQ(TypeAt(1, 1), T::disable);
    EXPECT_EQ(list->GetSceneObject(2, 0)->child->name(), "2_0(2)");
    EXPECT_FALSE(list->GetSceneObject(1, 1)->bg->activeSelf());
    EXPECT_TRUE(list->GetSceneObject(0, 0)->lightItem->activeSelf());
}

TEST_F(OneStrokeTest, PressesExtendCutBackOrAreIgnored) {
    struct Press {
        int x, y;
        const char* path;
    };
    const Press presses[] = {
        {2, 0, "0,0"},          // two apart from the end
        {1, 1, "0,0"},          // disabled, though next to nothing on the path
        {1, 0, "0,0 1,0"},      // next to the end
        {2, 0, "0,0 1,0 2,0"},  //
        {2, 1, "0,0 1,0 2,0 2,1"},
        {1, 1, "0,0 1,0 2,0 2,1"},  // disabled
        {1, 0, "0,0 1,0"},          // an earlier path cell: cut back to it
        {0, 0, "0,0"},              // back to the head
        {0, 1, "0,0 0,1"},
    };
    for (const Press& p : presses) {
        game->OnPress(At(p.x, p.y));
        EXPECT_EQ(Path(), p.path) << "press at " << p.x << "," << p.y;
    }
    EXPECT_EQ(TypeAt(1, 0), T::empty) << "cells cut off the path are empty again";
    EXPECT_EQ(TypeAt(2, 1), T::empty);
    EXPECT_EQ(TypeAt(0, 1), T::full);
}

TEST_F(OneStrokeTest, ADragAddsOnlyTheCellUnderTheFingerInThatFrame) {
    game->DragMove(At(2, 0));  // skipped (1,0) within one move
    EXPECT_EQ(Path(), "0,0");
    game->DragMove(At(1, 0));
    game->DragMove(At(1, 0));  // staying on the end changes nothing
    game->DragMove(At(2, 0));
    EXPECT_EQ(Path(), "0,0 1,0 2,0");
    game->DragMove({40, -40, 0});  // far outside: clamped to the corner (2,1)
    EXPECT_EQ(Path(), "0,0 1,0 2,0 2,1");
}

TEST_F(OneStrokeTest, SettingUpAgainStartsAFreshPath) {
    game->OnPress(At(1, 0));
    game->UpdateCfg();
    Step();
    EXPECT_EQ(Path(), "0,0");
    EXPECT_EQ(TypeAt(1, 0), T::empty);
}

}  // namespace
}  // namespace VyrGame
