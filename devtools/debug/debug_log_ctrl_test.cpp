/*
 * Checks that the debug controller makes its window and console once and then reuses them, and
 * that the console's two commands work through to the clipboard and the hidden object. Templates
 * are built by hand as inactive objects, and ShowLog is called directly where no first frame is
 * needed. A last test covers the enum name lists of the debug panel.
 */
#include "devtools/debug/debug_log_ctrl.h"

#include <gtest/gtest.h>

#include "devtools/debug/debug_panel.h"
#include "devtools/debug/vyr_debugger.h"
#include "engine/core/world.h"
#include "engine/input/event_handlers.h"
#include "engine/log/log.h"
#include "engine/platform/clipboard.h"
#include "framework/testing/framework_fixture.h"

namespace Brinmor4 {
namespace {

class DebugLogCtrlTest : public VyrGame::testing::FrameworkTest {};

TEST_F(DebugLogCtrlTest, ShowsTheDebuggerOnceAndReactivatesIt) {
    engine::SceneObject* holder = world().CreateObject("DebugRoot");
    auto* ctrl = holder->AddComponent<DebugLogCtrl>();
    // The first frame runs in this step and calls ShowDebugger and ShowLog; with no template set,
    // the latter returns at once.
    Step();
    ASSERT_TRUE(ctrl->debugObject);
    EXPECT_EQ(ctrl->debugObject->name(), "Debugger");
    EXPECT_NE(ctrl->debugObject->GetComponent<VyrGame::VyrDebugger>(), nullptr);
    EXPECT_EQ(ctrl->logConsole(), nullptr) << "no console without its template";

    // Kept so that the check below can tell a re-activated window from a newly made one.
    engine::SceneObject* first = ctrl->debugObject.get();
    first->SetActive(false);
    ctrl->ShowDebugger();
    EXPECT_EQ(ctrl->debugObject.get(), first);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(DebugLogCtrlTest, TheConsoleIsMadeOnceFromItsTemplate) {
    engine::SceneObject* templ = world().CreateObject("LogConsole");
    // An inactive template shows that ShowLog activates the copy itself. This one has no
    // DebugLogConsole, so ShowLog logs an error, yet it still keeps the object, which is all this
    // test looks at.
    templ->SetActive(false);
    engine::SceneObject* holder = world().CreateObject("DebugRoot");
    auto* ctrl = holder->AddComponent<DebugLogCtrl>();
    ctrl->logTemplate = engine::Ref<engine::SceneObject>(templ);
    ctrl->ShowLog();
    engine::SceneObject* console = ctrl->logConsole();
    ASSERT_NE(console, nullptr);
    ctrl->CloseLog();
    EXPECT_FALSE(console->activeSelf());
    ctrl->ShowLog();
    // The same pointer after closing and showing again means that no second copy was made.
    EXPECT_EQ(ctrl->logConsole(), console);
    EXPECT_TRUE(console->activeSelf());
}

}  // namespace
}  // namespace Brinmor4

namespace Brinmor4 {
namespace {

class DebugConsoleTest : public VyrGame::testing::FrameworkTest {};

// The console holds the lines logged while it exists; "copy_logs" puts them
// on the clipboard and "close_log" hides the console.
TEST_F(DebugConsoleTest, TheConsoleCommandsCopyTheLogAndCloseIt) {
    engine::SceneObject* templ = world().CreateObject("LogConsole");
    // With the component on the template, the copy has one as well, and ShowLog can register its
    // commands there.
    templ->AddComponent<DebugLogConsole>();
    templ->SetActive(false);
    engine::SceneObject* holder = world().CreateObject("DebugRoot");
    auto* ctrl = holder->AddComponent<DebugLogCtrl>();
    ctrl->logTemplate = engine::Ref<engine::SceneObject>(templ);
    ctrl->ShowLog();
    ASSERT_NE(ctrl->console(), nullptr);
    // Commands stand in the order of registration, which the index checks below rely on.
    ASSERT_EQ(ctrl->console()->Commands().size(), 2u);
    EXPECT_EQ(ctrl->console()->Commands()[0].name, "copy_logs");
    EXPECT_EQ(ctrl->console()->Commands()[0].description, "Copy logs to clipboard.");
    EXPECT_EQ(ctrl->console()->Commands()[1].name, "close_log");
    EXPECT_EQ(ctrl->console()->Commands()[1].description, "Close log.");

    engine::Log::Info("first line");
    engine::Log::Warning("second line");
    EXPECT_TRUE(ctrl->console()->RunCommand("copy_logs"));
    // An exact match: the lines hold only the text, without the level, and nothing else may be
    // logged between ShowLog and the copy.
    EXPECT_EQ(engine::Clipboard::GetText(), "first line\nsecond line\n");
    EXPECT_TRUE(ctrl->console()->RunCommand("close_log"));
    EXPECT_FALSE(ctrl->logConsole()->activeSelf());
    // An unknown name gives false and adds a warning to the log, so it comes after the clipboard
    // check.
    EXPECT_FALSE(ctrl->console()->RunCommand("nothing"));
}

TEST(DebugPanelTest, EnumListsFollowDeclarationOrder) {
    const std::vector<std::string> kinds = DebugPanel::GetEnumList<engine::EventKind>();
    // The size is held against the enum's own count, so a kind missing from the list fails here
    // even if the first and last names are right.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(engine::kEventKindCount));
    EXPECT_EQ(kinds.front(), "PointerEnter");
    EXPECT_EQ(kinds.back(), "Cancel");
    // A type that is not an enum gives an empty list rather than an error.
    EXPECT_TRUE(DebugPanel::GetEnumList<DebugPanel>().empty());
}

}  // namespace
}  // namespace Brinmor4
