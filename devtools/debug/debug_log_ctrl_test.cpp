#include "devtools/debug/debug_log_ctrl.h"

#include <gtest/gtest.h>

#include "devtools/debug/debug_panel.h"
#include "devtools/debug/vyr_debugger.h"
#include "engine/core/world.h"
#include "framework/testing/framework_fixture.h"

namespace Brinmor4 {
namespace {

class DebugLogCtrlTest : public VyrGame::testing::FrameworkTest {};

TEST_F(DebugLogCtrlTest, ShowsTheDebuggerOnceAndReactivatesIt) {
    engine::SceneObject* holder = world().CreateObject("DebugRoot");
    auto* ctrl = holder->AddComponent<DebugLogCtrl>();
    Step();
    ASSERT_TRUE(ctrl->debugObject);
    EXPECT_EQ(ctrl->debugObject->name(), "Debugger");
    EXPECT_NE(ctrl->debugObject->GetComponent<VyrGame::VyrDebugger>(), nullptr);
    EXPECT_EQ(ctrl->logConsole(), nullptr) << "no console without its template";

    engine::SceneObject* first = ctrl->debugObject.get();
    first->SetActive(false);
    ctrl->ShowDebugger();
    EXPECT_EQ(ctrl->debugObject.get(), first);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(DebugLogCtrlTest, TheConsoleIsMadeOnceFromItsTemplate) {
    engine::SceneObject* templ = world().CreateObject("LogConsole");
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
    EXPECT_EQ(ctrl->logConsole(), console);
    EXPECT_TRUE(console->activeSelf());
}

}  // namespace
}  // namespace Brinmor4
