/*
 * Tests the map inside the running game view: which nodes are unlocked, where the marker sits, and
 * how a tap turns into a delayed load. The fixture reaches three levels and makes the sub-scene
 * Level_3_1 current, then counts PopUpClosed events. Nodes are looked up by path in the window's
 * own object tree, and taps are made by calling OnItemClick directly.
 */
#include "game/map/map_window.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/ui/window_manager.h"
#include "game/event_const.h"
#include "game/map/map_node.h"
#include "game/save/level_map_save_data.h"
#include "game/views/game_view.h"
#include "game/views/testing/views_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class MapWindowTest : public testing::ViewsTest {
  protected:
    // Level_1 is deliberately never entered, so it serves as the locked node in both tests. The
    // saved current level is a sub-scene without being a node name used here, which exercises the
    // relativeLevelName match.
    void SetUp() override {
        ViewsTest::SetUp();
        LaunchToLogo();
        GoTo<FlowMainGame, GameView>();
        auto& map = LevelMapSaveData::Instance();
        map.EnterLevel("Level_0");
        map.EnterLevel("Level_3_1");
        map.EnterLevel("Level_3");
        map.SetCurrentLevel("Level_3_1");
        Visitor::EventCenter().AddListener(EventConst::PopUpClosed, VyrGame::EventHandle<>([this] { ++popUpClosed; }));
    }
    void OpenMap() {
        MapWindow::Open();
        // Waits up to 60 steps for the window to report itself shown; the two further steps let
        // the nodes start and refresh before they are inspected.
        ASSERT_TRUE(StepUntil([] { return MapWindow::Instance()->IsShowed(); }, 60));
        Step(2);
    }
    // Gives null when the window has no object, the path is not found or the object has no
    // MapNode.
    static MapNode* Node(const std::string& level) {
        engine::SceneObject* root = MapWindow::Instance()->Asset();
        engine::Transform* t = root ? root->transform().Find("MapPanel/Nodes/" + level) : nullptr;
        return t ? t->sceneObject().GetComponent<MapNode>() : nullptr;
    }
    static std::string IconOf(MapNode* node) {
        auto sprite = node->stateIcon ? node->stateIcon->sprite() : nullptr;
        return sprite ? sprite->path() : std::string();
    }
    static bool MapOpen() { return Visitor::Window->IsOpened<MapWindow>(); }
    int popUpClosed = 0;
};

TEST_F(MapWindowTest, ReachedNodesAreOpenAndTheSubSceneMarksItsNode) {
    OpenMap();
    // Checked with ASSERT because the lines below dereference these nodes.
    for (const char* level : {"Level_0", "Level_3", "Level_1", "Level_p17_2"}) ASSERT_NE(Node(level), nullptr) << level;
    EXPECT_TRUE(Node("Level_0")->IsUnlocked());
    EXPECT_TRUE(Node("Level_3")->IsUnlocked());
    EXPECT_FALSE(Node("Level_1")->IsUnlocked());
    EXPECT_EQ(IconOf(Node("Level_0")), "Images/Map/NodeUnlocked");
    EXPECT_EQ(IconOf(Node("Level_1")), "Images/Map/NodeLocked");
    // Level_3 stands for Level_3_1, the saved current level.
    EXPECT_TRUE(Node("Level_3")->MarkerShown());
    EXPECT_TRUE(Node("Level_3")->currentImg->sceneObject().activeSelf());
    EXPECT_FALSE(Node("Level_0")->MarkerShown());
    EXPECT_FALSE(Node("Level_0")->currentImg->sceneObject().activeSelf());
}

TEST_F(MapWindowTest, OneChoicePerOpeningLoadsHalfASecondLaterAndAReopenedMapStartsAgain) {
    OpenMap();
    Node("Level_1")->OnItemClick();
    EXPECT_FALSE(MapWindow::Instance()->Clicked) << "a locked node takes no tap";

    Step(10);  // the marker has pulsed a little
    Node("Level_0")->OnItemClick();
    // The second tap falls on an unlocked node, so only the Clicked flag set by the first one
    // stops it; the current level therefore stays Level_0.
    Node("Level_3")->OnItemClick();
    EXPECT_TRUE(MapWindow::Instance()->Clicked);
    EXPECT_EQ(MapWindow::Instance()->CurrentLevel(), "Level_0");
    EXPECT_TRUE(Node("Level_0")->MarkerShown());
    MapNode* left = Node("Level_3");
    EXPECT_FALSE(left->MarkerShown());
    EXPECT_FALSE(left->currentImg->sceneObject().activeSelf());
    // A scale of exactly 1 after ten steps of pulsing shows that the marker was reset when it was
    // hidden, not just switched off.
    EXPECT_FLOAT_EQ(left->currentImg->transform().localScale().x, 1.0f);

    // The 0.5 s delay ends between the 28th and the 31st step after the tap: nothing has been
    // posted at 28, and three steps later the event is out and the map closed.
    Step(28);
    EXPECT_EQ(popUpClosed, 0);
    EXPECT_TRUE(MapOpen());
    Step(3);
    EXPECT_EQ(popUpClosed, 1);
    EXPECT_FALSE(MapOpen());
    ASSERT_TRUE(StepUntil([] { return GameView::Instance()->IsShowed() && Uncovered(); }, 120));
    // Still one after the level has loaded, so the ignored tap scheduled no load of its own.
    EXPECT_EQ(popUpClosed, 1);

    // Choosing Level_0 changed only the window's value; reopening reads the save again, which
    // still names Level_3_1, and clears Clicked.
    OpenMap();
    EXPECT_FALSE(MapWindow::Instance()->Clicked);
    EXPECT_EQ(MapWindow::Instance()->CurrentLevel(), "Level_3_1");
    EXPECT_TRUE(Node("Level_3")->MarkerShown());
    EXPECT_FALSE(Node("Level_0")->MarkerShown());
}

}  // namespace
}  // namespace Brinmor4
