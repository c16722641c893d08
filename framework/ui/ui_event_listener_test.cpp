/*
 * Checks the listener with injected taps and drags on a panel. The fixture wires the eight
 * delegates and one trigger entry to a shared log, and the tests compare that log as a whole, so a
 * missing call, an extra call or a changed order fails. One test checks Get directly instead.
 */
#include "framework/ui/ui_event_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/testing/screen_fixture.h"

namespace VyrGame {
namespace {

using Strings = std::vector<std::string>;

// A 200 x 200 px panel in the middle of the screen with a child image that
// has no handler of its own, and a listener on the panel noting every
// delegate call as "<delegate> <object>" and its trigger entries as
// "entry <kind>".
class UIEventListenerTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::RectTransform* panel = engine::RectTransform::Create("Panel", topLayer_);
        panel->SetSizeDelta({200, 200});
        panel->sceneObject().AddComponent<engine::Image>();
        engine::RectTransform* icon = engine::RectTransform::Create("Icon", panel);
        icon->SetSizeDelta({50, 50});
        icon->SetAnchoredPosition({50, 0});
        icon->sceneObject().AddComponent<engine::Image>();
        panel_ = &panel->sceneObject();

        listener_ = UIEventListener::Get(panel_);
        // Builds a delegate that logs its own name, so calls from different delegates end up in
        // one ordered list.
        auto note = [this](const char* what) {
            return UIEventListener::VoidDelegate([this, what](engine::SceneObject* go, engine::PointerEventData* e) {
                seen.push_back(std::string(what) + " " + (go ? go->name() : "none"));
                // This string is in no expected list, so a null event makes the comparison fail.
                if (e == nullptr) seen.push_back("no event data");
            });
        };
        listener_->onClick = note("onClick");
        listener_->onHoverIn = note("onHoverIn");
        listener_->onHoverOut = note("onHoverOut");
        listener_->onPressDown = note("onPressDown");
        listener_->onPressUp = note("onPressUp");
        listener_->onDragStart = note("onDragStart");
        listener_->onDrag = note("onDrag");
        listener_->onDragEnd = note("onDragEnd");
        // A trigger entry for the same event as onClick, to show which of the two runs first.
        listener_->AddListener(engine::EventKind::PointerClick,
                               engine::Delegate<engine::UiEventData*>([this](engine::UiEventData*) {
                                   seen.push_back("entry PointerClick");
                               }));
        Step();
    }

    engine::SceneObject* panel_ = nullptr;
    UIEventListener* listener_ = nullptr;
    Strings seen;
};

TEST_F(UIEventListenerTest, GetAddsOneListenerAndReusesIt) {
    EXPECT_EQ(UIEventListener::Get(panel_), listener_);
    // The Get above found the listener made in SetUp and added no second one.
    EXPECT_EQ(panel_->GetComponents<UIEventListener>().size(), 1u);
    EXPECT_EQ(UIEventListener::Get(nullptr), nullptr);
}

TEST_F(UIEventListenerTest, ATapOnTheSubtreeRunsTheEntriesThenTheDelegatesWithTheListenersObject) {
    // The panel's centre is (960, 540), so 50 px to the right is the icon's centre: the child is
    // hit, yet the log names Panel.
    const engine::Vector2 onIcon(1010.0f, 540.0f);
    engine::InputInjector::Tap(onIcon, 0);
    Step(3);
    EXPECT_EQ(seen, (Strings{"onHoverIn Panel", "onPressDown Panel", "onPressUp Panel", "entry PointerClick",
                             "onClick Panel", "onHoverOut Panel"}));
}

TEST_F(UIEventListenerTest, DragDelegatesOnlyPastTheThreshold) {
    struct Case {
        float pixels;
        Strings expected;
    };
    // 8 px still ends in a click. 60 px becomes a drag, and no click follows although the release
    // is inside the panel, whose edges are 100 px from its centre.
    const Case cases[] = {
        {8.0f,
         {"onHoverIn Panel", "onPressDown Panel", "onPressUp Panel", "entry PointerClick", "onClick Panel",
          "onHoverOut Panel"}},
        {60.0f,
         {"onHoverIn Panel", "onPressDown Panel", "onDragStart Panel", "onDrag Panel", "onDrag Panel",
          "onPressUp Panel", "onDragEnd Panel", "onHoverOut Panel"}},
    };
    for (const Case& c : cases) {
        // Both cases run on the same fixture, so the first one's entries must go.
        seen.clear();
        // x = 940 is left of the icon, which spans 985 to 1035, so the press lands on the panel
        // itself.
        const engine::Vector2 from(940.0f, 540.0f);
        engine::InputInjector::Drag(from, from + engine::Vector2(0.0f, c.pixels), 2, 0);
        Step(5);
        EXPECT_EQ(seen, c.expected) << c.pixels << " px";
    }
}

TEST_F(UIEventListenerTest, UnsetDelegatesAreSkipped) {
    // Assigning an empty delegate unsets it. onClick and the trigger entry stay, to prove that the
    // tap still arrived.
    listener_->onHoverIn = {};
    listener_->onPressDown = {};
    listener_->onPressUp = {};
    listener_->onHoverOut = {};
    engine::InputInjector::Tap(engine::Vector2(960.0f, 540.0f), 0);
    Step(3);
    EXPECT_EQ(seen, (Strings{"entry PointerClick", "onClick Panel"}));
}

}  // namespace
}  // namespace VyrGame
