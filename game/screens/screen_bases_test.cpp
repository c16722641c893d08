/*
 * Tests what the game's view and window bases add to the framework: buttons hooked by key, and
 * global handlers that end with their screen. One probe template is laid over both bases; its
 * probes write what they hear to the shared list heard, which the tests compare after posting two
 * events. Screens are opened through the view and window managers, and frames are stepped until
 * they are shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"
#include "game/screens/testing/game_screen_fixture.h"
#include "game/screens/view_base.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {
namespace screen_probe {

using VyrGame::Visitor;

// Counts of the global events the probes hear, by "<screen>:<event>".
std::vector<std::string> heard;

// A view and a window over the same kind of template that hook a present
// and a missing button, and listen to two global events (one typed).
template <class Base>
class Probe : public Base {
  public:
    // Results of the hooking, kept for the tests: ok should point to a button and missing should
    // stay null.
    engine::Button* ok = nullptr;
    engine::Button* missing = nullptr;
    int clicks = 0;
    std::string name;

  protected:
    // The base's step comes first, then the buttons and the subscriptions. Each probe adds two
    // global handlers, the count the tests look for.
    void OnInitialize() override {
        Base::OnInitialize();
        auto* collector = this->template GetComponent<VyrGame::ReferenceCollector>();
        ok = this->AddClickListener(collector, "OkBtn", [this] { ++clicks; });
        missing = this->AddClickListener(collector, "StartBtn", [this] { ++clicks; });
        // Not a button: also reported as missing.
        this->AddClickListener(collector, "Title", [this] { ++clicks; });
        // Through a reference to a polymorphic base, typeid gives the object's real class, such as
        // ProbeView, and not the template's.
        const VyrGame::VyrScreen& self = *this;
        name = engine::TypeNameOf(typeid(self));
        // The handlers capture a copy of the name instead of this, so one left behind after a
        // destroy would still show up in heard without touching the destroyed screen.
        std::string tag = name;
        this->ListenGlobal("OnProbe", VyrGame::EventHandle<>([tag] { heard.push_back(tag + ":OnProbe"); }));
        this->ListenGlobal("OnProbeText", VyrGame::EventHandle<std::string>([tag](const std::string& text) {
                               heard.push_back(tag + ":" + text);
                           }));
    }
};

// Two classes over the same base, so that one view can take the other's place and their lines in
// heard can be told apart.
class ProbeView : public Probe<ViewBase> {};
class OtherProbeView : public Probe<ViewBase> {};
class ProbeWindow : public Probe<WindowBase> {
  public:
    // With caching off, closing destroys the window instead of keeping it for the next opening.
    ProbeWindow() { isCache = false; }
};

class ScreenBasesTest : public testing::GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // The list is global to the process, so lines from an earlier test would otherwise remain.
        heard.clear();
    }
    // The three accessors share one template and differ by class. After a destroy a call yields a
    // new object, so tests that need the old one keep their own pointer.
    static std::shared_ptr<ProbeView> View() {
        return Visitor::Logic->Singleton<ProbeView>("View/ProbeView", false, nullptr);
    }
    static std::shared_ptr<OtherProbeView> Other() {
        return Visitor::Logic->Singleton<OtherProbeView>("View/ProbeView", false, nullptr);
    }
    static std::shared_ptr<ProbeWindow> Window() {
        return Visitor::Logic->Singleton<ProbeWindow>("View/ProbeView", false, nullptr);
    }
    // The plain event goes before the typed one, which fixes the order of the expected lines.
    static void Post() {
        Visitor::EventCenter().PostEvent("OnProbe");
        Visitor::EventCenter().PostEvent("OnProbeText", std::string("text"));
    }
};

TEST_F(ScreenBasesTest, AddClickListenerHooksPresentButtonsAndReportsMissingOnesByClassName) {
    Visitor::View->ChangeView(View());
    Visitor::Window->Open(Window());
    ASSERT_TRUE(StepUntil([] { return View()->IsShowed() && Window()->IsShowed(); }));
    for (const std::string name : {"ProbeView", "ProbeWindow"}) {
        SCOPED_TRACE(name);
        // A count of 1 shows that each failed lookup is reported once, under the name of the
        // concrete class.
        EXPECT_EQ(log.Count("界面" + name + " 找不到按钮 StartBtn"), 1);
        EXPECT_EQ(log.Count("界面" + name + " 找不到按钮 Title"), 1);
    }
    EXPECT_EQ(View()->missing, nullptr);
    ASSERT_NE(View()->ok, nullptr);
    ASSERT_NE(Window()->ok, nullptr);
    // One press against two shows that each screen counts its own clicks, though both use the same
    // template.
    View()->ok->Press();
    Window()->ok->Press();
    Window()->ok->Press();
    EXPECT_EQ(View()->clicks, 1);
    EXPECT_EQ(Window()->clicks, 2);
}

TEST_F(ScreenBasesTest, AScreenWithoutACollectorReportsEachButtonAndStillWorks) {
    // A bare temporary view is enough: with no collector, the call needs nothing of the screen but
    // its class name.
    engine::Button* button = ViewBase().AddClickListener(nullptr, "BackBtn", [] {});
    EXPECT_EQ(button, nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "界面ViewBase 找不到按钮 BackBtn"));
}

TEST_F(ScreenBasesTest, AViewDestroyedByCleanCacheNoLongerHearsGlobalEvents) {
    Visitor::View->ChangeView(View());
    ASSERT_TRUE(StepUntil([] { return View()->IsShowed(); }));
    Post();
    EXPECT_EQ(heard, (std::vector<std::string>{"ProbeView:OnProbe", "ProbeView:text"}));
    EXPECT_EQ(View()->GlobalListenerCount(), 2u);

    // Keeps the object alive past CleanCache, so that its state can still be read.
    std::shared_ptr<ProbeView> old = View();
    Visitor::View->ChangeView(Other());
    ASSERT_TRUE(StepUntil([] { return Other()->IsShowed(); }));
    heard.clear();
    Post();  // a hidden cached view still hears them
    EXPECT_EQ(heard, (std::vector<std::string>{"ProbeView:OnProbe", "OtherProbeView:OnProbe",
                                               "ProbeView:text", "OtherProbeView:text"}));

    Visitor::View->CleanCache();
    Step();
    ASSERT_TRUE(old->IsDistroyed());
    EXPECT_EQ(old->GlobalListenerCount(), 0u);
    heard.clear();
    Post();
    EXPECT_EQ(heard, (std::vector<std::string>{"OtherProbeView:OnProbe", "OtherProbeView:text"}));

    // The next Instance is a new view with its own, single subscription.
    Visitor::View->ChangeView(View());
    ASSERT_TRUE(StepUntil([] { return View()->IsShowed(); }));
    EXPECT_NE(View(), old);
    heard.clear();
    Post();
    // ProbeView now comes second, because its new object subscribed after OtherProbeView did.
    EXPECT_EQ(heard, (std::vector<std::string>{"OtherProbeView:OnProbe", "ProbeView:OnProbe",
                                               "OtherProbeView:text", "ProbeView:text"}));
}

TEST_F(ScreenBasesTest, AnUncachedWindowDropsItsGlobalHandlersWhenClosed) {
    Visitor::Window->Open(Window());
    ASSERT_TRUE(StepUntil([] { return Window()->IsShowed(); }));
    // Held here because Window() could make a new object once this one is closed.
    std::shared_ptr<ProbeWindow> window = Window();
    Visitor::Window->Close(window, false);
    Step(2);
    ASSERT_TRUE(window->IsDistroyed());
    Post();
    // Nothing was posted while the window was open, so a line here could only come from a handler
    // left behind.
    EXPECT_TRUE(heard.empty());
}

}  // namespace screen_probe
}  // namespace Brinmor4
