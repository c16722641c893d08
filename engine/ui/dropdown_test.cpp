/*
 * Exercises Dropdown on a small hand-built widget: a background image with the dropdown, a caption
 * label and an inactive list template holding one toggle item. The tests follow the selected value
 * into the caption and the callback, open the list and choose an item as a user would, and check
 * the error path without a template. Each value passed to onValueChanged is recorded in seen, so
 * silent changes can be told from notified ones.
 */
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/testing/ui_test_util.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

class DropdownTest : public ::testing::Test {
  protected:
    // The screen is reset before the canvas is made, so its size does not depend on earlier tests.
    // The dropdown sits on the object named "Quality", the name the error message test expects.
    void SetUp() override {
        Screen::ResetForTests();
        Canvas* canvas = testing::MakeOverlayCanvas();
        Image* bg = testing::MakeImage("Quality", *canvas, {0, 0}, {200, 40});
        dropdown = bg->sceneObject().AddComponent<Dropdown>();
        caption = RectTransform::Create("Label", bg->rectTransform())->sceneObject().AddComponent<MeshText>();
        // The list template: inactive, with one item (a toggle and a label).
        RectTransform* list = RectTransform::Create("Template", bg->rectTransform());
        Image* item = testing::MakeImage("Item", *list, {0, 0}, {200, 30});
        item->sceneObject().AddComponent<Toggle>();
        RectTransform::Create("Item Label", item->rectTransform())->sceneObject().AddComponent<MeshText>();
        // Switched off once its item is complete; Show activates only the clone, so the template
        // stays out of sight.
        list->sceneObject().SetActive(false);
        dropdown->SetCaptionText(caption);
        dropdown->SetListTemplate(list);
        dropdown->onValueChanged.AddListener(Delegate<int>([this](int v) { seen.push_back(v); }));
    }
    World world;
    Dropdown* dropdown = nullptr;
    MeshText* caption = nullptr;
    std::vector<int> seen;
};

TEST_F(DropdownTest, OptionsValueAndCaption) {
    // The value is still 0 here, so adding options alone must fill the caption with the first
    // text.
    dropdown->AddOptions(std::vector<std::string>{"Low", "Mid", "High"});
    EXPECT_EQ(caption->text(), "Low");
    dropdown->SetValue(2);
    EXPECT_EQ(caption->text(), "High");
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "Mid");
    dropdown->SetValue(9);  // clamped to the last option (from 1: a change)
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(2);  // unchanged: silent
    // The first 2 comes from SetValue(2). The second comes from SetValue(9), which clamps to 2
    // after the silent change to 1. The silent change and the repeated 2 add nothing.
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
}

TEST_F(DropdownTest, TheListOpensOnClickAndAnItemSelects) {
    dropdown->AddOptions(std::vector<std::string>{"Low", "Mid", "High"});
    dropdown->SetValueWithoutNotify(1);
    dropdown->Press();
    ASSERT_TRUE(dropdown->isExpanded());
    SceneObject* list = dropdown->list();
    EXPECT_EQ(list->name(), "Dropdown List");
    EXPECT_TRUE(list->activeSelf());
    std::vector<Toggle*> items = list->GetComponentsInChildren<Toggle>();
    // The clone's own item plus two copies make three, one for each option.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->name(), "Item 2: High");
    EXPECT_EQ(items[2]->GetComponentInChildren<MeshText>()->text(), "High");
    EXPECT_FALSE(items[0]->isOn());
    EXPECT_TRUE(items[1]->isOn());

    // Pressing the toggle goes through the listener that Show attached, so this covers selection,
    // notification and closing in one step.
    items[2]->Press();
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(dropdown->isExpanded());
    // Hide has already dropped the dropdown's own reference, so a separate Ref is taken to see the
    // object go away once the world has stepped.
    Ref<SceneObject> gone(list);
    world.Step(1);
    EXPECT_FALSE(gone);
    // The template itself is untouched.
    EXPECT_FALSE(dropdown->listTemplate()->sceneObject().activeSelf());
}

TEST_F(DropdownTest, NoTemplateLogsAndStaysClosed) {
    // Must exist before Press, which writes the error it is to capture.
    LogCapture log;
    dropdown->SetListTemplate(nullptr);
    dropdown->Press();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Dropdown Quality: no list template"));
}

}  // namespace
}  // namespace engine
