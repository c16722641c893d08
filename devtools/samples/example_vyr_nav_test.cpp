/*
 * Checks how long a message stays by calling ClickBtn directly and counting fixed steps, 60 to a
 * second.
 */
#include "devtools/samples/example_vyr_nav.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/vyr_navigation_control.h"

namespace VyrGame {
namespace {

class ExampleVyrNavTest : public testing::FrameworkTest {
  protected:
    void TearDown() override {
        // The control is reached through a static instance, so its state is reset between tests.
        VyrNavigationControl::Internal_Reset();
        FrameworkTest::TearDown();
    }
};

TEST_F(ExampleVyrNavTest, ASecondMessageReplacesTheFirstAndClearsHalfASecondLater) {
    auto* nav = world().CreateObject("Nav")->AddComponent<ExampleVyrNav>();
    nav->messageText = world().CreateObject("Message")->AddComponent<engine::MeshText>();
    Step();
    nav->ClickBtn(1);
    EXPECT_EQ(nav->messageText->text(), "点击了：1");
    Step(18);  // 0.3 s
    nav->ClickBtn(2);
    EXPECT_EQ(nav->messageText->text(), "点击了：2");
    Step(24);  // 0.4 s after the second: the first one's time is long over
    EXPECT_EQ(nav->messageText->text(), "点击了：2");
    // 24 + 8 = 32 steps after the second click, just past the 30 that half a second takes.
    Step(8);
    EXPECT_EQ(nav->messageText->text(), "");
}

}  // namespace
}  // namespace VyrGame
