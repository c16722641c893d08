/*
 * Drives the debugger headless through its public methods: a test steps frames, sets fields or
 * clicks by label, then builds a new window and checks its items. A window built before a click
 * still shows the old state, so the tests build another one after it. Screen, SystemInfo and
 * DebugQuality hold state outside the world, and the fixture resets them so that one test's
 * resolution, device model or quality level does not reach the next.
 */
#include "devtools/debug/vyr_debugger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/debug/debug_quality.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

class VyrDebuggerTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Screen::ResetForTests();
        DebugQuality::ResetForTests();
    }
    // Undoes the setup in reverse, with the base fixture last. SystemInfo is reset here because a
    // test may replace the device model.
    void TearDown() override {
        engine::Screen::ResetForTests();
        engine::SystemInfo::ResetForTests();
        DebugQuality::ResetForTests();
        FrameworkTest::TearDown();
    }

    // Labels in list order, so a test can check the position of the buttons as well as their
    // presence.
    static std::vector<std::string> Buttons(const DebugWindow& window) {
        std::vector<std::string> out;
        for (const DebugGuiItem& item : window.items)
            if (item.kind == DebugGuiItem::Kind::Button) out.push_back(item.text);
        return out;
    }
    // Matches the start of the text, since rfind with position 0 can match only there; figures
    // after the prefix may vary. The pointer leads into the window's items and is valid only while
    // that window lives.
    static const DebugGuiItem* Find(const DebugWindow& window, const std::string& prefix) {
        for (const DebugGuiItem& item : window.items)
            if (item.text.rfind(prefix, 0) == 0) return &item;
        return nullptr;
    }
};

TEST_F(VyrDebuggerTest, OpensOnAKeptObjectThatSurvivesSceneLoads) {
    // The level is made active before the open, so that unloading it puts the kept object to the
    // test.
    const engine::SceneId level = world().CreateScene("Level");
    world().SetActiveScene(level);
    VyrDebugger* debugger = VyrDebugger::Open();
    ASSERT_NE(debugger, nullptr);
    EXPECT_EQ(debugger->sceneObject().name(), "Debugger");
    EXPECT_EQ(VyrDebugger::Open(), debugger) << "a second open finds the same one";
    world().UnloadScene(level);
    Step();
    engine::SceneObject* kept = world().Find("Debugger");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetComponent<VyrDebugger>(), debugger);
}

TEST_F(VyrDebuggerTest, CountsFramesPerRealSecond) {
    VyrDebugger* debugger = VyrDebugger::Open();
    // At 60 frames a second 30 steps are half a second. The next 40 pass the one-second mark and
    // leave about ten frames in the new count, which is why the check below uses a bound and not
    // an exact number.
    Step(30);
    EXPECT_EQ(debugger->fps, 0) << "no measurement before a second has passed";
    Step(40);
    EXPECT_EQ(debugger->fps, 60);
    EXPECT_LT(debugger->frameNumber(), 15) << "the count restarts at each measurement";
    debugger->AllowDebugging = false;
    const int counted = debugger->frameNumber();
    Step(5);
    EXPECT_EQ(debugger->frameNumber(), counted) << "not counting while debugging is off";
    EXPECT_FALSE(debugger->BuildWindow().has_value()) << "and not drawing";
}

TEST_F(VyrDebuggerTest, CollapsedAndExpandedContents) {
    // Set before the first step, because OnFirstFrame takes the expanded size from the screen: 500
    // * 0.6 = 300.
    engine::Screen::SetSize(1000, 500);
    VyrDebugger* debugger = VyrDebugger::Open();
    // Enough frames for the first-frame setup and one measurement, which fixes the button label at
    // "FPS:60" for the clicks below.
    Step(70);
    EXPECT_EQ(debugger->Expansion_Size.x, 1000.0f);
    EXPECT_EQ(debugger->Expansion_Size.y, 300.0f);

    std::optional<DebugWindow> collapsed = debugger->BuildWindow();
    ASSERT_TRUE(collapsed);
    EXPECT_EQ(collapsed->title, "DEBUGGER");
    EXPECT_EQ(Buttons(*collapsed), std::vector<std::string>{"FPS:60"});
    EXPECT_EQ(collapsed->rect.width, 200.0f);
    EXPECT_EQ(collapsed->rect.height, 100.0f);

    ASSERT_TRUE(debugger->Click("FPS:60"));
    std::optional<DebugWindow> expanded = debugger->BuildWindow();
    ASSERT_TRUE(expanded);
    EXPECT_EQ(expanded->rect.width, 1000.0f);
    const std::vector<std::string> buttons = Buttons(*expanded);
    ASSERT_GE(buttons.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(buttons.begin(), buttons.begin() + 6),
              (std::vector<std::string>{"FPS:60", "内存", "系统", "分辨率", "质量", "系统环境"}));
    // Item 0 is the FPS button, so item 1 is the memory tab, the default.
    EXPECT_EQ(expanded->items[1].color, engine::Color::white()) << "the current tab";
    EXPECT_EQ(expanded->items[2].color, engine::Color::gray());

    // The 1 x 1 size is there to be ignored: the next pass puts the expanded size back and keeps
    // only the position.
    debugger->MoveWindow({40, 50, 1, 1});
    EXPECT_EQ(debugger->BuildWindow()->rect, engine::Rect(40, 50, 1000, 300)) << "dragging keeps the place";

    ASSERT_TRUE(debugger->Click("FPS:60"));
    EXPECT_FALSE(debugger->expansion);
    EXPECT_FALSE(debugger->Click("内存")) << "no tabs while collapsed";
}

TEST_F(VyrDebuggerTest, EveryTabShowsItsHeadingAndFigures) {
    engine::SystemInfo::SetDeviceModel("Test Box");
    VyrDebugger* debugger = VyrDebugger::Open();
    debugger->expansion = true;
    // One row for each tab: the button to click, the heading expected and the starts of some lines
    // that must appear. Where a prefix includes a value, as in "DPI：96", the value is checked too.
    struct Case {
        const char* tab;
        const char* heading;
        std::vector<std::string> prefixes;
    };
    const Case cases[] = {
        {"内存", "Memory Information", {"总内存：", "已占用内存：", "空闲中内存：", "卸载未使用的资源", "使用GC垃圾回收"}},
        {"系统", "System Information", {"操作系统：", "系统内存：", "处理器数量：", "显卡：n/a", "设备模式：Test Box", "设备标识："}},
        {"分辨率", "Screen Information", {"DPI：96", "分辨率：1920x1080", "全屏"}},
        {"质量", "Quality Information", {"图形质量：Medium", "降低一级图形质量", "提升一级图形质量"}},
        {"系统环境", "Environment Information", {"项目名称：", "项目ID：", "项目版本：", "公司名称：", "关闭Debugger", "退出程序"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Works from whichever tab the previous row left open, because the tab row is part of
        // every expanded window.
        ASSERT_TRUE(debugger->Click(c.tab));
        std::optional<DebugWindow> window = debugger->BuildWindow();
        ASSERT_TRUE(window);
        EXPECT_NE(Find(*window, c.heading), nullptr);
        for (const std::string& prefix : c.prefixes) EXPECT_NE(Find(*window, prefix), nullptr) << prefix;
    }
    // The loop ends on the environment tab, so the memory tab has to be chosen again.
    debugger->Click("内存");
    const std::optional<DebugWindow> memory = debugger->BuildWindow();
    ASSERT_TRUE(memory);
    const DebugGuiItem* total = Find(*memory, "总内存：");
    ASSERT_NE(total, nullptr);
    // Only the unit is checked, as the heap size differs from run to run.
    EXPECT_EQ(total->text.substr(total->text.size() - 2), "MB");
}

TEST_F(VyrDebuggerTest, QualityStepsAndMarksTheEnds) {
    VyrDebugger* debugger = VyrDebugger::Open();
    debugger->expansion = true;
    debugger->debugType = DebugType::Quality;
    // The window is a temporary that lives to the end of the return expression. The lambda returns
    // a std::string by value, so the text is copied out before the items go away.
    auto qualityText = [&] { return Find(*debugger->BuildWindow(), "图形质量：")->text; };
    EXPECT_EQ(qualityText(), "图形质量：Medium");
    // Each click rebuilds the window, so the button is found again at every level, the lowest
    // included.
    for (int i = 0; i < 3; ++i) debugger->Click("降低一级图形质量");
    EXPECT_EQ(qualityText(), "图形质量：Very Low [最低]") << "stays at the lowest level";
    for (int i = 0; i < 5; ++i) debugger->Click("提升一级图形质量");
    EXPECT_EQ(qualityText(), "图形质量：Very High [最高]");
}

TEST_F(VyrDebuggerTest, ScreenButtonsSwitchModes) {
    VyrDebugger* debugger = VyrDebugger::Open();
    debugger->expansion = true;
    debugger->debugType = DebugType::Screen;
    ASSERT_FALSE(engine::Screen::resolutions().empty());
    const engine::Resolution first = engine::Screen::resolutions().front();
    // Has to be put together just as AddScreen does it, since Click compares whole labels.
    const std::string label = std::to_string(first.width) + "x" + std::to_string(first.height);
    ASSERT_TRUE(debugger->Click("全屏"));
    EXPECT_TRUE(engine::Screen::fullScreen());
    ASSERT_TRUE(debugger->Click(label));
    EXPECT_EQ(engine::Screen::width(), first.width);
    EXPECT_TRUE(engine::Screen::fullScreen()) << "a resolution keeps the full-screen state";
}

TEST_F(VyrDebuggerTest, CloseDeactivatesAndQuitRequestsTheEnd) {
    VyrDebugger* debugger = VyrDebugger::Open();
    debugger->expansion = true;
    debugger->debugType = DebugType::Environment;
    // Checked before the click, so that a request left over from earlier cannot pass for this one.
    EXPECT_FALSE(engine::Application::QuitRequested());
    ASSERT_TRUE(debugger->Click("退出程序"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    ASSERT_TRUE(debugger->Click("关闭Debugger"));
    // The debugger pointer can still be used here because closing only deactivates its object.
    EXPECT_FALSE(debugger->sceneObject().activeSelf());
}

}  // namespace
}  // namespace VyrGame
