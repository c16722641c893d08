/*
 * Plays doors and a repeatable prop against the real minigame, prop and save managers, with
 * unlocks as the input. Each object is built inactive, filled in, activated and stepped, so its
 * start-up code sees finished fields. The save sections are shared between objects, so a test that
 * builds several doors must clear them itself.
 */
#include "gameplay/scene/door.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "framework/core/visitor.h"
#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/props/prop.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

class DoorTest : public testing::ScriptingTest {
  protected:
    // Setting the fields after activation would be too late, as OnAwake checks DoorID and
    // subscribes. The Step() lets OnStart load the stored state before the door is returned.
    NormalDoor* MakeDoor(const std::string& id, const std::string& game, bool saveWhenChanged = true) {
        engine::SceneObject* object = engine::SceneObject::Create("Door");
        object->SetActive(false);
        auto* door = object->AddComponent<NormalDoor>();
        door->DoorID = id;
        door->unlockByMiniGame = game;
        door->SaveWhenStateChanged = saveWhenChanged;
        object->SetActive(true);
        Step();
        return door;
    }
};

TEST_F(DoorTest, AnUnlockOpensOnceAndStoresTheStateDirtyOnlyWhenAsked) {
    struct Case {
        bool saveWhenChanged;
        bool dirty;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        DoorsSaveData& doors = DoorsSaveData::Instance();
        // Empties the stored states so that the second case does not find the door already open
        // from the first.
        doors.Data() = {};
        doors.SetDirty(false);
        NormalDoor* door = MakeDoor("L_p16_Door", "G_Open", c.saveWhenChanged);
        EXPECT_EQ(door->doorState, Door::EDoorState::Closed);
        VyrGame::Visitor::MiniGame()->Unlock("G_Open");
        EXPECT_EQ(door->doorState, Door::EDoorState::Opened);
        // 2 is Opened. It is expected in both cases, because the flag affects only the dirty mark
        // and not the stored value.
        EXPECT_EQ(doors.Get("L_p16_Door"), 2);
        EXPECT_EQ(doors.IsDirty(), c.dirty) << "SaveWhenStateChanged " << c.saveWhenChanged;
        // A second unlock of the id leaves an open door as it is.
        doors.SetDirty(false);
        VyrGame::Visitor::MiniGame()->Unlock("G_Open");
        EXPECT_FALSE(doors.IsDirty());
        VyrGame::Visitor::MiniGame()->Unlock("G_Other");
        EXPECT_EQ(door->doorState, Door::EDoorState::Opened);
        engine::Destroy(&door->sceneObject());
        Step();
        // Forgets the solved id; otherwise the next case's door would find its game unlocked at
        // start and schedule a late opening.
        MiniGameSaveData::Instance().Data() = {};
    }
}

TEST_F(DoorTest, ADoorWithoutAnIdIsReportedAndIgnoresUnlocks) {
    // The capture must exist before MakeDoor, since the error is logged while the door wakes.
    engine::LogCapture log;
    NormalDoor* door = MakeDoor("None", "G_Open");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Door ID Is Invalid !"));
    VyrGame::Visitor::MiniGame()->Unlock("G_Open");
    // The door returned from OnAwake before subscribing, so the unlock does not reach it.
    EXPECT_EQ(door->doorState, Door::EDoorState::Closed);
}

TEST_F(DoorTest, AMultipleReceivePropComesBackUntilItsOwnIdIsSolved) {
    // Returns a reference that turns false once the prop is destroyed, where a raw pointer would
    // dangle.
    auto make = [this] {
        engine::SceneObject* object = engine::SceneObject::Create("Shell");
        object->SetActive(false);
        auto* prop = object->AddComponent<CanMultipleReceiveProp>();
        prop->propID = "1";
        prop->selfGameID = "G_Shells";
        prop->requireGameUnlocked = "None";
        // Kept before the frame: the frame may destroy the prop.
        engine::Ref<CanMultipleReceiveProp> kept(prop);
        object->SetActive(true);
        Step();
        return kept;
    };
    // Picked before, but its own id is unsolved: shown and pickable again.
    VyrGame::Visitor::PropMgr()->PickUpProp("1");
    engine::Ref<CanMultipleReceiveProp> shell = make();
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->sceneObject().activeSelf());
    shell->canPickup = true;
    shell->PickUp();
    // Time has to pass before the checks below, as the pick-up does not finish within the call.
    StepSeconds(0.6);
    // The recorded pick-up solves its id, and with it the object goes.
    EXPECT_TRUE(VyrGame::Visitor::MiniGame()->IsUnlock("G_Shells"));
    EXPECT_FALSE(shell);
    // Here the prop is already gone after the single Step() inside make().
    EXPECT_FALSE(make()) << "a new visit after the id is solved";
}

}  // namespace
}  // namespace Brinmor4
