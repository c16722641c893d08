/*
 * Drives a bar built in code through its page steps and the prop manager, moves the test clock
 * forward, and compares the bar's prop list, shown prop and stored "PropID". Starting content goes
 * into the save sections before the bar is made; later changes reach it through the manager's
 * events. The waits are picked to fall just before or just after the bar's own delays, so changing
 * one of those delays means changing the numbers here too.
 */
#include "gameplay/props/prop_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "game/global_const.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using Ids = std::vector<std::string>;

// An inventory bar built in code: its item template is an inactive object
// with a PropItem; the page steps are called directly.
class PropBarTest : public testing::ScriptingTest {
  protected:
    // The prop table is dropped before the base set-up and again after the base tear-down, so no
    // test reads a table that another one left behind.
    void SetUp() override {
        VyrGame::PropCfg::Internal_ResetInstance();
        ScriptingTest::SetUp();
    }
    void TearDown() override {
        ScriptingTest::TearDown();
        VyrGame::PropCfg::Internal_ResetInstance();
    }
    // Only adds to the bar section and never empties it, so a test that needs a fresh list has to
    // clear the section first. It posts no event.
    static void InBar(const Ids& ids, const std::string& shown) {
        for (const std::string& id : ids) PropBackpackSaveData::Instance().AddProp(id);
        GlobalSaveData::Instance().Set(GlobalConst::PropID, shown);
    }
    // The object stays inactive until the root and template are assigned, so the bar's enable and
    // start steps find both. The label, buttons, hand image and canvas groups stay unset, so these
    // tests also run the bar without them.
    PropBar* MakeBar() {
        engine::SceneObject* object = engine::SceneObject::Create("Bar");
        object->SetActive(false);
        engine::SceneObject* root = engine::SceneObject::Create("Root");
        root->transform().SetParent(&object->transform(), false);
        engine::SceneObject* item = engine::SceneObject::Create("Item");
        item->transform().SetParent(&object->transform(), false);
        // The rectangle is added before the PropItem because LayoutItem::OnAwake looks it up once
        // and keeps the result.
        item->AddComponent<engine::RectTransform>();
        item->AddComponent<PropItem>();
        item->SetActive(false);
        auto* bar = object->AddComponent<PropBar>();
        bar->propRoot = &root->transform();
        bar->itemTemplate = item;
        object->SetActive(true);
        Step();
        return bar;
    }
    static std::string StoredPropID() { return GlobalSaveData::Instance().Get(GlobalConst::PropID); }
};

// Starting on "3", the steps show 1, 3, 2, 1, 3, 1, which crosses each end of the list twice. The
// stored id is compared after every step, not just at the end.
TEST_F(PropBarTest, PagingWrapsBothWaysAndKeepsPropIDInStep) {
    InBar({"1", "2", "3"}, "3");
    PropBar* bar = MakeBar();
    ASSERT_EQ(bar->PropIDs(), (Ids{"1", "2", "3"}));
    EXPECT_EQ(bar->ShownPropID(), "3");
    struct StepCase {
        bool right;
        const char* shown;
    };
    // Right from the last shows the first; left from the first the last.
    const StepCase steps[] = {{true, "1"}, {false, "3"}, {false, "2"}, {false, "1"}, {false, "3"}, {true, "1"}};
    for (const StepCase& s : steps) {
        if (s.right) bar->OnRightStep();
        else bar->OnLeftStep();
        EXPECT_EQ(bar->ShownPropID(), s.shown);
        EXPECT_EQ(StoredPropID(), s.shown);
        // The caption rises for 0.3 s after a 0.3 s delay; presses meanwhile
        // are ignored.
        EXPECT_TRUE(bar->IsBusy());
        const std::string before = bar->ShownPropID();
        bar->OnRightStep();
        EXPECT_EQ(bar->ShownPropID(), before) << "a press while the caption rises";
        // Just past the 0.6 s of delay and rise, so the next row's press is accepted.
        StepSeconds(0.65);
        EXPECT_FALSE(bar->IsBusy());
    }
}

// With a single prop a page step wraps back to the same one, so the end of the hold is its only
// visible effect.
TEST_F(PropBarTest, PageStepsNeedControlAndEndAHoldEvenWithOneProp) {
    InBar({"1"}, "1");
    PropBar* bar = MakeBar();
    auto props = VyrGame::Visitor::PropMgr();
    props->HoldProp("1");
    ASSERT_TRUE(props->IsHoldingProp());
    // The hold's caption rises first; presses wait for it.
    StepSeconds(0.35);
    bar->OnRightStep();
    EXPECT_FALSE(props->IsHoldingProp());
    EXPECT_EQ(bar->ShownPropID(), "1");

    // This reaches the save section only; no pick-up is posted for "2".
    InBar({"2"}, "1");
    PlayerData::BanControl();
    props->HoldProp("1");
    // Waiting out the caption leaves the missing control as the only reason for the press to be
    // ignored.
    StepSeconds(0.35);
    bar->OnRightStep();
    EXPECT_TRUE(props->IsHoldingProp()) << "ignored without control";
}

TEST_F(PropBarTest, AStoredPropNotInTheBarShowsTheFirstProp) {
    struct Case {
        Ids bar;
        std::string stored;
        std::string shown;
        std::string storedAfter;
    };
    // A stored id missing from a filled bar is replaced by the first prop, and with an empty bar
    // it becomes "None". A stored "None" stays as it is although the bar shows "1".
    const Case cases[] = {
        {{"1", "2"}, "9", "1", "1"},
        {{}, "9", "", "None"},
        {{"1", "2"}, "None", "1", "None"},
    };
    for (const Case& c : cases) {
        // Without this the second case would still hold the first one's props, since InBar only
        // adds.
        PropBackpackSaveData::Instance().Data() = {};
        InBar(c.bar, c.stored);
        PropBar* bar = MakeBar();
        // An empty expected id means that the shown prop is not checked in that row.
        if (!c.shown.empty()) {
            EXPECT_EQ(bar->ShownPropID(), c.shown) << c.stored;
        }
        EXPECT_EQ(StoredPropID(), c.storedAfter) << c.stored;
        engine::Destroy(&bar->sceneObject());
        Step();
    }
}

TEST_F(PropBarTest, ArrivalsShowOnePerSecondInPickUpOrder) {
    PropBar* bar = MakeBar();
    auto props = VyrGame::Visitor::PropMgr();
    props->PickUpProp("1");
    props->PickUpProp("2");
    props->PickUpProp("3");
    EXPECT_TRUE(bar->IsGetting());
    // The first arrival starts at once, so only "2" and "3" are left waiting.
    EXPECT_EQ(bar->QueuedArrivals(), 2u);
    // Each arrival adds its item 0.3 s in and lasts 1 s.
    const struct {
        double at;
        Ids items;
        std::string shown;
    } marks[] = {{0.25, {}, ""}, {0.35, {"1"}, "1"}, {1.35, {"1", "2"}, "2"}, {2.35, {"1", "2", "3"}, "3"}};
    double now = 0.0;
    for (const auto& m : marks) {
        // The marks are absolute times, so each wait is the difference from the last one: 0.35 to
        // 1.35 steps 1.0 s and lands 0.35 s into the second arrival.
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(bar->PropIDs(), m.items) << "at " << m.at << " s";
        if (!m.shown.empty()) {
            EXPECT_EQ(bar->ShownPropID(), m.shown) << "at " << m.at << " s";
        }
    }
    // Reaches 3.35 s, past the end of the third arrival at 3 s.
    StepSeconds(1.0);
    EXPECT_FALSE(bar->IsGetting());
    // The prop manager stored the last pick-up as the shown prop.
    EXPECT_EQ(StoredPropID(), "3");

    // A prop picked again while in the bar shows its own item; no second
    // item is made for it.
    props->PickUpProp("1");
    StepSeconds(1.2);
    EXPECT_EQ(bar->PropIDs(), (Ids{"1", "2", "3"}));
    EXPECT_EQ(bar->ShownPropID(), "1");
    // The template hangs from the bar object and not from "Root", so this counts only the items
    // the bar made.
    EXPECT_EQ(bar->sceneObject().transform().Find("Root")->childCount(), 3);
}

// Each case goes on from the one before. Using "3" at index 2 leaves two props, so the index is
// past the end and wraps to "1"; using "1" at index 0 moves "2" into its place; using "2" empties
// the bar and stores "None".
TEST_F(PropBarTest, UsingUpTheShownPropShowsTheNextOrWrapsToTheFirst) {
    InBar({"1", "2", "3"}, "3");
    PropBar* bar = MakeBar();
    auto props = VyrGame::Visitor::PropMgr();
    struct Case {
        std::string use;
        Ids left;
        std::string shown;
    };
    const Case cases[] = {{"3", {"1", "2"}, "1"}, {"1", {"2"}, "2"}, {"2", {}, "None"}};
    for (const Case& c : cases) {
        ASSERT_EQ(bar->ShownPropID(), c.use);
        // TryUseProp refuses a prop that is not held, so the hold has to come first.
        props->HoldProp(c.use);
        ASSERT_TRUE(props->TryUseProp(c.use));
        // A use does not end the hold by itself; PropManager::OnUpdate also cancels it after the
        // areas have had their try.
        props->CancelHoldProp();
        EXPECT_EQ(bar->PropIDs(), c.left);
        EXPECT_EQ(StoredPropID(), c.shown);
        if (!c.left.empty()) {
            EXPECT_EQ(bar->ShownPropID(), c.shown);
        }
        EXPECT_EQ(bar->HoldingItem(), nullptr);
    }
}

}  // namespace
}  // namespace Brinmor4
