/*
 * Follows one toggle through a click, silent changes and a blocked press, checking state,
 * checkmark and notifications together.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/event_handlers.h"
#include "engine/input/ui_event_system.h"
#include "engine/ui/testing/ui_test_util.h"

namespace engine {
namespace {

TEST(Toggle, ClicksFlipAndNotifyAndTheCheckmarkFollows) {
    World world;
    Canvas* canvas = testing::MakeOverlayCanvas();
    Image* box = testing::MakeImage("Agree", *canvas, {0, 0}, {40, 40});
    Image* mark = testing::MakeImage("Checkmark", *box, {0, 0}, {30, 30});
    Toggle* toggle = box->sceneObject().AddComponent<Toggle>();
    // A toggle starts on, so attaching the mark leaves it enabled.
    toggle->SetGraphic(mark);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener(Delegate<bool>([&](bool on) { seen.push_back(on); }));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());

    PointerEventData click = NewPointerEventData();
    // Sends the click straight to the object, with no event system or hit test involved.
    Execute(&toggle->sceneObject(), EventKind::PointerClick, click);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);  // unchanged: silent
    toggle->SetInteractable(false);
    // Were it not blocked, this press would turn the toggle off and add a second false to seen.
    toggle->Press();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace engine
