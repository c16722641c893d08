/*
 * Runs the round components in a small scene, first without a login and then after Launch(). The
 * first test expects nothing to move; the second follows the round from its default to a change
 * made by SetRound, including the value written to the global save data.
 */
#include "game/round/round_state_object.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "game/global_data.h"
#include "game/player/player_data.h"
#include "game/testing/game_fixture.h"

namespace Brinmor4 {
namespace {

class RoundStateTest : public testing::GameTest {
  protected:
    // A parent holding one object per round (the round-2 one inactive), with
    // the controller added last, as a scene file would create them.
    void BuildRoundObjects() {
        parent = world().CreateObject("Rounds");
        one = world().CreateObject("One");
        two = world().CreateObject("Two");
        one->transform().SetParent(&parent->transform());
        two->transform().SetParent(&parent->transform());
        one->AddComponent<RoundStateObject>()->Round = "1";
        two->AddComponent<RoundStateObject>()->Round = "2";
        two->SetActive(false);
        // The controller applies the round as it awakens, so the children must already be attached
        // with their Round values set; added earlier, it would find none of them.
        parent->AddComponent<RoundStateController>();
    }
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* one = nullptr;
    engine::SceneObject* two = nullptr;
};

TEST_F(RoundStateTest, NothingFollowsTheRoundBeforeTheLogin) {
    // Round "2" would swap the two objects if the controller acted, so their unchanged states show
    // that the login check held.
    GlobalData::SetRound("2");
    BuildRoundObjects();
    EXPECT_TRUE(one->activeSelf());
    EXPECT_FALSE(two->activeSelf());
    engine::SceneObject* setter = world().CreateObject("Setter");
    // Added to an active object, it is enabled at once with its default Round.
    setter->AddComponent<SetRound>();  // Round "1"
    EXPECT_EQ(GlobalData::Round(), "2");
}

TEST_F(RoundStateTest, ObjectsShowInTheirRoundAndSetRoundChangesItWhenEnabled) {
    Launch();
    ASSERT_TRUE(PlayerData::IsInitialized());
    EXPECT_EQ(GlobalData::Round(), "1");  // absent reads as "1"
    EXPECT_TRUE(GlobalData::IsOnRound("1"));
    EXPECT_FALSE(GlobalData::IsOnRound("1 "));
    BuildRoundObjects();
    EXPECT_TRUE(one->activeSelf());
    EXPECT_FALSE(two->activeSelf());

    engine::SceneObject* setter = world().CreateObject("Setter");
    // The object is switched off first so that Round can be set to "2" before the component is
    // enabled; on an active object the default "1" would be applied instead.
    setter->SetActive(false);
    setter->AddComponent<SetRound>()->Round = "2";
    EXPECT_EQ(GlobalData::Round(), "1");
    setter->SetActive(true);
    EXPECT_EQ(GlobalData::Round(), "2");
    EXPECT_EQ(VyrGame::Visitor::SaveData()->Global()->GetString("Round", ""), "2");
    // SetRound changes only the stored round, so the objects are refreshed by hand, with the
    // inactive "Two" included.
    for (auto* object : parent->GetComponentsInChildren<RoundStateObject>(true)) object->DoExecute();
    EXPECT_FALSE(one->activeSelf());
    EXPECT_TRUE(two->activeSelf());
}

}  // namespace
}  // namespace Brinmor4
