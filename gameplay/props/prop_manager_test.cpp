/*
 * Exercises the prop manager through real events and save sections, and checks what a call
 * returns, stores and posts. The fixture's handlers collect the posted uses and count the
 * pick-ups, so a test can compare the manager's answer with what the rest of the game would hear.
 * The usual path is pick up, hold, then use: TryUseProp depends on the hold, while UseProp spends
 * a use and reports whether it was the last. The later tests cover timed pick-ups, refused holds
 * and the colliders that a hold switches off.
 */
#include "gameplay/props/prop_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/any.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/physics/collider2d.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/global_const.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"
#include "gameplay/props/prop.h"
#include "gameplay/scene/clickable.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

class PropManagerTest : public testing::ScriptingTest {
  protected:
    void SetUp() override {
        // The table instance is dropped before the base set-up and again after the base tear-down,
        // so no rows carry over from one test to the next.
        VyrGame::PropCfg::Internal_ResetInstance();
        ScriptingTest::SetUp();
        props = VyrGame::Visitor::PropMgr();
        auto& events = VyrGame::Visitor::EventCenter();
        // A payload of another type is dropped without a failure here; it would show up as a
        // missing entry in `uses`.
        events.AddListener(EventConst::UseProp, VyrGame::EventHandle<engine::Any>([this](const engine::Any& a) {
                               if (auto* args = a.TryGet<UserPropArgs>()) uses.push_back(*args);
                           }));
        events.AddListener(EventConst::PickUpProp,
                           VyrGame::EventHandle<engine::Any>([this](const engine::Any&) { ++pickUps; }));
    }
    void TearDown() override {
        ScriptingTest::TearDown();
        VyrGame::PropCfg::Internal_ResetInstance();
    }
    std::shared_ptr<PropManager> props;
    // Uses in the order they were posted. The second member is true for the use that removes the
    // prop from the bar.
    std::vector<UserPropArgs> uses;
    int pickUps = 0;
};

TEST_F(PropManagerTest, PickUpStoresThePropAndAPickAgainKeepsItsCount) {
    props->PickUpProp("4");
    EXPECT_EQ(GlobalSaveData::Instance().Get(GlobalConst::PropID), "4");
    EXPECT_TRUE(props->HavePickedProp("4"));
    EXPECT_EQ(PropBackpackSaveData::Instance().Get("4"), (PropBackpackItem{"4", 0}));
    props->HoldProp("4");
    // Asserted because the count of 1 expected below comes from this use. Prop 4 allows two uses,
    // so it is still in the bar for the second pick, which posts again but must not reset the
    // count.
    ASSERT_TRUE(props->TryUseProp("4"));
    props->PickUpProp("4");
    EXPECT_EQ(pickUps, 2);
    EXPECT_EQ(PropBackpackSaveData::Instance().Get("4").usageCount, 1) << "a prop still in the bar keeps its count";
}

TEST_F(PropManagerTest, UsesCountUpToTheTablesUsageCount) {
    // Prop 4 has two uses, prop 1 one.
    props->PickUpProp("4");
    props->PickUpProp("1");
    props->HoldProp("4");
    // False means that uses remain. With a table count of 2, the first call raises the count to 1
    // and keeps the prop; the second reaches 2, returns true and removes it.
    EXPECT_FALSE(props->UseProp("4"));
    EXPECT_TRUE(props->ContainsPropInBackpack("4"));
    EXPECT_TRUE(PropBackpackSaveData::Instance().IsDirty());
    EXPECT_TRUE(props->UseProp("4"));
    EXPECT_FALSE(props->ContainsPropInBackpack("4"));
    // Neither 4 nor 3 is in the bar now, so absence alone is not enough for HasUseProp: the prop
    // must also have been picked.
    EXPECT_TRUE(props->HasUseProp("4"));
    EXPECT_FALSE(props->HasUseProp("3")) << "never picked";
    EXPECT_EQ(uses, (std::vector<UserPropArgs>{{"4", false}, {"4", true}}));
    // The bar keeps the order the props came in.
    props->PickUpProp("4");
    // Prop 4 left the bar and came back, so it now stands behind prop 1.
    EXPECT_EQ(PropBackpackSaveData::Instance().GetOne(), "1");
    EXPECT_EQ(PropBackpackSaveData::Instance().PropList().back().propID, "4");
}

TEST_F(PropManagerTest, TryUseAcceptsOnlyTheHeldPropStillInTheBar) {
    props->PickUpProp("1");
    props->PickUpProp("2");
    struct Case {
        const char* what;
        std::string hold;  // "" holds nothing
        std::string use;
        bool used;
    };
    // The rows share one manager and must stay in this order. Prop 2 is still held when the third
    // row switches to prop 1; that row spends the single use of prop 1, which the fourth row needs
    // gone.
    const Case cases[] = {
        {"nothing held", "", "1", false},
        {"another prop held", "2", "1", false},
        {"the held prop", "1", "1", true},
        {"the held prop used up meanwhile", "1", "1", false},
    };
    for (const Case& c : cases) {
        // Holding a prop that is not in the bar logs an error, so the last row skips the hold and
        // tests only the use.
        if (!c.hold.empty() && props->ContainsPropInBackpack(c.hold)) props->HoldProp(c.hold);
        // `uses` grows across the rows, so the difference is compared: a refused use must post
        // nothing.
        const std::size_t before = uses.size();
        EXPECT_EQ(props->TryUseProp(c.use), c.used) << c.what;
        EXPECT_EQ(uses.size(), before + (c.used ? 1u : 0u)) << c.what;
    }
}

TEST_F(PropManagerTest, APropWithoutATableRowIsReportedAndLeavesAtItsFirstUse) {
    // Capturing starts before the pick, so the error is found whichever of the three calls logs
    // it. The missing row stops none of them; it only makes the first use the last.
    engine::LogCapture log;
    props->PickUpProp("77");
    props->HoldProp("77");
    EXPECT_TRUE(props->TryUseProp("77"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Prop table: no row for prop 77"));
    EXPECT_FALSE(props->ContainsPropInBackpack("77"));
    EXPECT_EQ(uses, (std::vector<UserPropArgs>{{"77", true}}));
}

TEST_F(PropManagerTest, AutomaticPickUpsTakeTheirPropsOneSecondAfterEachEnable) {
    props->PickUpProp("2");
    // Leaves the manual pick of prop 2 out of the count.
    pickUps = 0;
    engine::SceneObject* object = engine::SceneObject::Create("Auto");
    object->AddComponent<AutoPickUpAllProps>();
    StepSeconds(0.9);
    EXPECT_EQ(pickUps, 0);
    // 0.9 s stays short of the one-second delay and 1.1 s in total passes it. The table holds four
    // props and 2 is already picked, which leaves three posts.
    StepSeconds(0.2);
    // Every prop of the table not picked before, in table order.
    EXPECT_EQ(pickUps, 3);
    std::vector<std::string> bar;
    for (const PropBackpackItem& item : PropBackpackSaveData::Instance().PropList()) bar.push_back(item.propID);
    EXPECT_EQ(bar, (std::vector<std::string>{"2", "1", "3", "4"}));
    EXPECT_EQ(GlobalSaveData::Instance().Get(GlobalConst::PropID), "4");

    // The listed kind picks only its own ids; each enable schedules once more.
    engine::SceneObject* listed = engine::SceneObject::Create("Listed");
    // Kept inactive while it is filled in, so the first enable already sees the id list.
    listed->SetActive(false);
    auto* some = listed->AddComponent<AutoPickUpProp>();
    some->propID = {"1", "77"};
    listed->SetActive(true);
    listed->SetActive(false);
    listed->SetActive(true);
    pickUps = 0;
    StepSeconds(1.1);
    EXPECT_EQ(pickUps, 1) << "77 once; 1 was picked before";
}

TEST_F(PropManagerTest, HoldingAPropNotInTheBarIsRefusedWithItsText) {
    engine::LogCapture log;
    int holds = 0;
    VyrGame::Visitor::EventCenter().AddListener(EventConst::HoldProp,
                                               VyrGame::EventHandle<engine::Any>([&](const engine::Any&) { ++holds; }));
    // Nothing was picked, so the bar is empty. The refusal must leave no held prop and post no
    // HoldProp.
    props->HoldProp("3");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "试图使用背包里没有的道具: 3"));
    EXPECT_FALSE(props->IsHoldingProp());
    EXPECT_EQ(holds, 0);
    // Cancelling without a hold posts nothing.
    int cancels = 0;
    VyrGame::Visitor::EventCenter().AddListener(EventConst::CancelHoldProp, VyrGame::EventHandle<>([&] { ++cancels; }));
    props->CancelHoldProp();
    EXPECT_EQ(cancels, 0);
}

TEST_F(PropManagerTest, AHoldTurnsClickableCollidersOffAndBringsBackTheirOwnState) {
    auto make = [](const char* name, bool colliderOn) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        auto* box = o->AddComponent<engine::BoxShape2D>();
        box->SetEnabled(colliderOn);
        o->AddComponent<Clickable>();
        return box;
    };
    engine::Collider2D* on = make("On", true);
    engine::Collider2D* off = make("Off", false);
    Step();
    props->PickUpProp("1");
    props->HoldProp("1");
    // No frame passes after the hold, so the colliders must be switched within the call itself.
    EXPECT_FALSE(on->enabled());
    // A second hold keeps the state taken at the first.
    props->HoldProp("1");
    // Both colliders were off at the second hold. Had it recorded their state anew, this cancel
    // would leave `on` disabled.
    props->CancelHoldProp();
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(off->enabled()) << "switched off by other code before the hold";
    // A cancel without a hold changes nothing.
    on->SetEnabled(false);
    // Posted directly because CancelHoldProp posts nothing without a hold. The states recorded for
    // the earlier hold must not be applied a second time.
    VyrGame::Visitor::EventCenter().PostEvent(EventConst::CancelHoldProp);
    EXPECT_FALSE(on->enabled());
}

}  // namespace
}  // namespace Brinmor4
