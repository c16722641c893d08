/*
 * Tests the dialogue manager and the bubble group separately, without the real window. The fixture
 * replaces the DialogueScreens slots with recorders and points the content root at the test
 * tables, so the manager test can check which lines were shown and how often a clear was asked
 * for. The group test builds bubbles in code, steps frames by hand and watches their positions and
 * the recycle callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/res/content_path.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/reference_collector.h"
#include "framework_data/config/dialogue_cfg.h"
#include "framework_data/localization/localization_label.h"
#include "game/dialogue/dialogue_group.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/event_const.h"
#include "game/level/level_manager.h"

namespace Brinmor4 {
namespace {

// What the show slot received, apart from the screen point, which these tests do not check.
struct Shown {
    std::string key;
    ETalkerDirection direction;
    std::string talker;
};

class DialogueTest : public VyrGame::testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/game/testdata");
        // Reset after the root has changed, so that the next use of the table does not come from
        // an instance made under the old root.
        VyrGame::DialogueCfg::Internal_ResetInstance();
        DialogueScreens::showDialogue = [this](engine::Vector2, const std::string& key, ETalkerDirection d,
                                               const std::string& talker) { shown.push_back({key, d, talker}); };
        DialogueScreens::clearDialogues = [this] { ++clears; };
    }
    void TearDown() override {
        // The slots are static and their lambdas capture this fixture, so they must be emptied
        // before it is destroyed.
        DialogueScreens::showDialogue = nullptr;
        DialogueScreens::clearDialogues = nullptr;
        VyrGame::DialogueCfg::Internal_ResetInstance();
        engine::ContentPath::SetRoot(savedRoot_);
        FrameworkTest::TearDown();
    }
    std::vector<Shown> shown;
    int clears = 0;
    std::string savedRoot_;
};

// Follows the queue through a start, a replacement, an unknown id and a level load, checking the
// recorded calls alongside the queue and its index.
TEST_F(DialogueTest, EachStartShowsExactlyOneLineAndALevelLoadClearsEverything) {
    // Must be set before Init, which registers no listener while there is no level manager.
    VyrGame::Visitor::Level = std::make_shared<LevelManager>();
    DialogueManager manager;
    manager.Init();

    manager.StartDialogue("20001", engine::Vector3(1, 2, 0), ETalkerDirection::RightTop, "Keeper");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].key, "6001");
    EXPECT_EQ(shown[0].direction, ETalkerDirection::RightTop);
    EXPECT_EQ(shown[0].talker, "Keeper");
    EXPECT_EQ(manager.Queue().size(), 1u);
    EXPECT_EQ(manager.CurrentIndex(), 0);
    // Nothing follows a line by itself.
    EXPECT_FALSE(manager.HasNextDialogue());
    // With one line queued and index 0 there is nothing to advance to, so the show slot is not
    // called again.
    EXPECT_FALSE(manager.Next());

    // A new start replaces the queue; an id without a row shows nothing.
    manager.StartDialogue("20002", engine::Vector3(), ETalkerDirection::LeftBottom, "Robot");
    EXPECT_EQ(manager.Queue().size(), 1u);
    EXPECT_EQ(manager.CurrentConversation().dialogueVo.localizationKey, "6002");
    manager.StartDialogue("99999", engine::Vector3(), ETalkerDirection::LeftBottom, "Robot");
    // Still two, from the two known ids; the failed start emptied the queue but added no call.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(manager.Queue().empty());
    EXPECT_EQ(manager.CurrentIndex(), -1);
    EXPECT_EQ(clears, 0) << "starting never clears the bubbles on screen";

    manager.StartDialogue("20001", engine::Vector3(), ETalkerDirection::LeftBottom, "Keeper");
    // The event reaches OnChangeLevel, which empties the queue and calls the clear slot once.
    VyrGame::Visitor::Level->DispatchEvent(EventConst::LoadLevelRequest);
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(manager.Queue().empty());
    EXPECT_EQ(manager.CurrentIndex(), -1);
}

// A bubble built in code, as the window's template gives one.
std::shared_ptr<DialogueLogic> MakeBubble(const std::string& name) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
    object->AddComponent<engine::CanvasGroup>();
    auto part = [&](const char* partName) {
        engine::SceneObject* o = engine::SceneObject::Create(partName);
        o->transform().SetParent(&object->transform(), false);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
        return o;
    };
    engine::SceneObject* content = part("content");
    content->AddComponent<VyrGame::LocalizationLabel>();
    engine::SceneObject* arrow = part("arrowImg");
    arrow->AddComponent<engine::Image>();
    engine::SceneObject* bg = part("bg");
    bg->AddComponent<engine::Image>();
    auto* collector = object->AddComponent<VyrGame::ReferenceCollector>();
    // The names must match those Bind asks the collector for, or Bind returns false.
    collector->data = {{"content", content}, {"arrowImg", arrow}, {"bg", bg}};
    // The entries were assigned in code, so the collector is told by hand that its fields are in
    // place.
    collector->OnFieldsLoaded();
    auto bubble = std::make_shared<DialogueLogic>();
    EXPECT_TRUE(bubble->Bind(*object));
    // ShowDialogue is not called, so no layout runs and the bubble stays where the test puts it.
    bubble->OnSpawn();
    return bubble;
}

float Y(const std::shared_ptr<DialogueLogic>& b) { return b->Object()->transform().localPosition().y; }

// Three bubbles join one group at different times, with start heights chosen so that only the
// first can reach the upper limit during the run.
TEST_F(DialogueTest, TheNewestBubbleStaysItsTimeWhileOlderOnesRiseAndLeave) {
    std::vector<std::shared_ptr<DialogueLogic>> recycled;
    DialogueGroup group([&](const std::shared_ptr<DialogueLogic>& b) { recycled.push_back(b); });
    auto older = MakeBubble("Older");
    auto newer = MakeBubble("Newer");
    // Far apart, so neither moves at the triple speed.
    newer->Object()->transform().SetLocalPosition(engine::Vector3(0, -5000, 0));
    group.AddDialogue(older);
    group.AddDialogue(newer);
    ASSERT_EQ(group.DialogueCount(), 2);
    EXPECT_EQ(group.Dialogues().front(), newer);

    // Runs one group update per engine step, counting 60 steps to a second; adding 0.5 rounds to
    // the nearest count, so 1.5 s gives 90.
    const auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Step();
            group.OnUpdate();
        }
    };
    run(1.0);
    // The tolerance leaves room for the smoothed frame time, which need not add up to exactly one
    // second.
    EXPECT_NEAR(Y(older), 200.0f, 8.0f) << "the older bubble rises at once, 200 a second";
    EXPECT_FLOAT_EQ(Y(newer), -5000.0f) << "the newest stays";
    EXPECT_LT(older->Group()->alpha(), 1.0f);
    // This brings the total to 2.5 s, about 0.3 s past the stay of 2.2 s.
    run(1.5);
    EXPECT_GT(Y(newer), -5000.0f) << "the newest moves from 2.2 s on";

    // A new line restarts the stay of the group's newest.
    auto third = MakeBubble("Third");
    third->Object()->transform().SetLocalPosition(engine::Vector3(0, -20000, 0));
    group.AddDialogue(third);
    // The timer went back to 0 when the third bubble joined, so 1 s is still within its stay.
    run(1.0);
    EXPECT_FLOAT_EQ(Y(third), -20000.0f);

    // Above 1.2 screen heights a bubble goes back to the pool.
    run(8.0);
    ASSERT_FALSE(recycled.empty());
    EXPECT_EQ(recycled.front(), older);
    group.ClearDialogues();
    EXPECT_EQ(group.DialogueCount(), 0);
    // One bubble left by rising, and ClearDialogues handed over the remaining two through the same
    // callback.
    EXPECT_EQ(recycled.size(), 3u);
}

}  // namespace
}  // namespace Brinmor4
