/*
 * Drives the back-key manager frame by frame with injected key presses and reads the outcome from
 * the screen journal. The fixture clears the journal around each test, and Backs() filters it down
 * to back-hook entries, so a test can compare exactly which screens were reached and in what
 * order.
 */
#include "framework/core/example_back_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "framework/core/visitor.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework/ui/testing/test_screens.h"

namespace VyrGame {
namespace {

using testing::AlertWindow;
using testing::RoadView;
using testing::ScreenJournal;
using Strings = std::vector<std::string>;

class ExampleBackManagerTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ScreenJournal::Clear();
    }
    // The journal is cleared after the base tear-down, so entries written while screens go away
    // cannot reach the next test.
    void TearDown() override {
        ScreenTest::TearDown();
        ScreenJournal::Clear();
    }
    static Strings Backs() {
        Strings out;
        for (const std::string& e : ScreenJournal::entries)
            if (e.find(".OnBack") != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(ExampleBackManagerTest, TheEscapeKeyClosesTheTopWindowThenReachesTheView) {
    Visitor::Back = std::make_shared<ExampleBackManager>();
    auto road = Screen<RoadView>();
    Visitor::View->ChangeView(road);
    auto alert = Screen<AlertWindow>();
    Visitor::Window->Open(alert);
    // Both screens must be shown before the key is sent: a back on a window that is still opening
    // postpones its close, and the IsOpen check below allows only one step.
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed() && alert->IsShowed(); }));

    Step(5);  // no key: nothing
    EXPECT_TRUE(Backs().empty());

    engine::InputInjector::Back();
    Step();
    EXPECT_EQ(Backs(), Strings{"AlertWindow.OnBack"});
    EXPECT_FALSE(alert->IsOpen());
    Step(3);  // the key's release and the frames after it do nothing
    EXPECT_EQ(Backs(), Strings{"AlertWindow.OnBack"});

    engine::InputInjector::Back();
    Step(2);
    // The journal is not cleared between presses, so the list shows that the second press added
    // exactly one entry.
    EXPECT_EQ(Backs(), (Strings{"AlertWindow.OnBack", "RoadView.OnBack"}));
}

TEST_F(ExampleBackManagerTest, TheKeyIsPolledOnlyWhileTheManagerLivesAndNeedsTheCentre) {
    auto road = Screen<RoadView>();
    Visitor::View->ChangeView(road);
    ASSERT_TRUE(StepUntil([&] { return road->IsShowed(); }));

    auto back = std::make_shared<ExampleBackManager>();
    Visitor::GameCenter.reset();
    engine::InputInjector::Back();  // no application centre: ignored
    Step(2);
    EXPECT_TRUE(Backs().empty());

    back.reset();  // its per-frame entry stays on the driver but reaches nothing
    // With a centre in place again, silence after the next press can only come from the destroyed
    // manager.
    Visitor::GameCenter = GameCenter::Create();
    engine::InputInjector::Back();
    Step(2);
    EXPECT_TRUE(Backs().empty());

    Visitor::Back = std::make_shared<ExampleBackManager>();
    Visitor::Back->UIBack();  // the back action without the key
    EXPECT_EQ(Backs(), Strings{"RoadView.OnBack"});
}

}  // namespace
}  // namespace VyrGame
