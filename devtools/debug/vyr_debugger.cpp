/*
 * Builds the debug overlay as plain data: every pass turns the current state into a fresh list of
 * items, and the buttons carry closures that change that state or call engine services. The effect
 * of a click therefore shows in the next pass, not in the list that was clicked. OnUpdate measures
 * the frame rate that labels the toggle button, while expansion and debugType decide which of the
 * Add methods fill the list. Click and Text hold no window between calls; both run a pass of their
 * own.
 */
#include "devtools/debug/vyr_debugger.h"

#include "devtools/debug/debugger_imgui.h"

#include <malloc.h>

#include <cstdint>

#include "devtools/debug/debug_quality.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/json/number_text.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/time/time.h"

ENGINE_REFLECT(VyrGame::VyrDebugger, "VyrGame.VyrDebugger") {
    t.Base<engine::Component>();
    // The only field registered here; the tab, the expansion state and the sizes are left out of
    // reflection.
    t.Field("AllowDebugging", &VyrGame::VyrDebugger::AllowDebugging);
}

namespace VyrGame {

namespace {

using Kind = DebugGuiItem::Kind;

// These helpers fill DebugGuiItem by position, so they depend on the order of its members: kind,
// text, color, onClick.
DebugGuiItem Heading(std::string text) { return {Kind::Heading, std::move(text), engine::Color::white(), {}}; }
DebugGuiItem Label(std::string text) { return {Kind::Label, std::move(text), engine::Color::white(), {}}; }
DebugGuiItem Button(std::string text, std::function<void()> onClick,
                    engine::Color color = engine::Color::white()) {
    return {Kind::Button, std::move(text), color, std::move(onClick)};
}
DebugGuiItem Space() { return {Kind::Space, "", engine::Color::white(), {}}; }

// Whole megabytes: bytes divided by 1,000,000, then "MB".
std::string Megabytes(std::int64_t bytes) { return engine::json::IntToText(bytes / 1000000) + "MB"; }

// The C heap as the allocator reports it (zeros where it does not).
struct HeapFigures {
    std::int64_t reserved = 0;   // main arena and mapped blocks
    std::int64_t allocated = 0;  // in use by the program
    std::int64_t unused = 0;     // reserved but free
    std::int64_t arena = 0;      // the main heap alone
    std::int64_t arenaUsed = 0;
};

// Mapped blocks (hblkhd) lie outside the arena and count as fully in use, so they are added to
// both reserved and allocated. With an arena of 10 MB, 6 MB of it used, and 4 MB mapped, reserved
// is 14 MB, allocated 10 MB and unused 4 MB.
HeapFigures ReadHeap() {
    const struct mallinfo2 info = mallinfo2();
    HeapFigures h;
    h.arena = static_cast<std::int64_t>(info.arena);
    h.arenaUsed = static_cast<std::int64_t>(info.uordblks);
    h.reserved = h.arena + static_cast<std::int64_t>(info.hblkhd);
    h.allocated = h.arenaUsed + static_cast<std::int64_t>(info.hblkhd);
    h.unused = static_cast<std::int64_t>(info.fordblks);
    return h;
}

// In the order of DebugType, whose values start at 1: index 0 is Memory, index 4 is Environment.
// AddTabRow relies on that offset and on there being five entries.
const char* const kTabNames[] = {"内存", "系统", "分辨率", "质量", "系统环境"};

}  // namespace

// The object is looked up by name, so repeated calls give the same component rather than a second
// overlay.
VyrDebugger* VyrDebugger::Open() {
    engine::World& world = engine::World::Get();
    if (engine::SceneObject* existing = world.Find(kObjectName)) {
        if (auto* debugger = existing->GetComponent<VyrDebugger>()) return debugger;
        return existing->AddComponent<VyrDebugger>();
    }
    engine::SceneObject* object = world.CreateObject(kObjectName);
    // Without this the new object would go away with the scene it was created in.
    world.KeepAcrossLoads(*object);
    return object->AddComponent<VyrDebugger>();
}

void VyrDebugger::OnFirstFrame() {
    // In a window the pass is also drawn (nothing runs headless).
    DebuggerImGui::Install();
    // Full width and 60% of the height, read once in place of the 600 x 360 default: a 1000 x 500
    // screen gives 1000 x 300.
    Expansion_Size = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()) * 0.6f};
}

void VyrDebugger::OnUpdate() {
    if (!AllowDebugging) return;
    ++frameNumber_;
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - lastMeasurement_;
    // The test for a full second also keeps the divisor away from zero. Dividing by the real
    // elapsed time keeps the rate right when a long frame overshoots: 45 frames in 1.5 s give 30,
    // not 45. The cast drops the fraction.
    if (elapsed >= 1.0f) {
        fps = static_cast<int>(static_cast<float>(frameNumber_) / elapsed);
        frameNumber_ = 0;
        lastMeasurement_ = now;
    }
}

std::string VyrDebugger::FpsText() const { return "FPS:" + engine::json::IntToText(fps); }

// The closures in the returned items capture this, so a window must not be clicked after the
// component is gone.
std::optional<DebugWindow> VyrDebugger::BuildWindow() {
    if (!AllowDebugging) return std::nullopt;
    const engine::Vector2 size = expansion ? Expansion_Size : UnExpansion_Size;
    // Only the size is overwritten; x and y stay as MoveWindow left them, so a dragged window
    // keeps its place when it expands or collapses.
    windowRect.width = size.x;
    windowRect.height = size.y;
    DebugWindow window;
    window.id = 0;
    window.title = kWindowTitle;
    window.rect = windowRect;
    auto& items = window.items;
    if (!expansion) {
        items.push_back(Button(FpsText(), [this] { expansion = true; }, fpsColor));
        return window;
    }
    AddTabRow(items);
    // There is no default case: a value outside the enum leaves just the tab row, from which a
    // valid tab can be picked.
    switch (debugType) {
        case DebugType::Memory: AddMemory(items); break;
        case DebugType::System: AddSystem(items); break;
        case DebugType::Screen: AddScreen(items); break;
        case DebugType::Quality: AddQuality(items); break;
        case DebugType::Environment: AddEnvironment(items); break;
    }
    return window;
}

// The toggle comes first and has the same label as in the collapsed window, so clicking the
// current FPS text works in both states. The tabs follow as items 1 to 5.
void VyrDebugger::AddTabRow(std::vector<DebugGuiItem>& items) {
    items.push_back(Button(FpsText(), [this] { expansion = false; }, fpsColor));
    for (int i = 0; i < 5; ++i) {
        // For i = 2 this is DebugType 3, Screen, which goes with the third name. The closure
        // copies the value because it runs after the loop has ended.
        const auto tab = static_cast<DebugType>(i + 1);
        items.push_back(Button(kTabNames[i], [this, tab] { debugType = tab; },
                               debugType == tab ? engine::Color::white() : engine::Color::gray()));
    }
}

void VyrDebugger::AddMemory(std::vector<DebugGuiItem>& items) {
    // One snapshot serves all five figures, so they agree with each other. Megabytes uses integer
    // division, so 1,999,999 bytes show as 1MB.
    const HeapFigures heap = ReadHeap();
    items.push_back(Heading("Memory Information"));
    items.push_back(Label("总内存：" + Megabytes(heap.reserved)));
    items.push_back(Label("已占用内存：" + Megabytes(heap.allocated)));
    items.push_back(Label("空闲中内存：" + Megabytes(heap.unused)));
    items.push_back(Label("堆内存：" + Megabytes(heap.arena)));
    items.push_back(Label("堆已用内存：" + Megabytes(heap.arenaUsed)));
    items.push_back(Button("卸载未使用的资源", [] { engine::Resources::UnloadUnused(); }));
    items.push_back(Button("使用GC垃圾回收", [] { engine::SystemInfo::CollectGarbage(); }));
}

void VyrDebugger::AddSystem(std::vector<DebugGuiItem>& items) {
    using engine::SystemInfo;
    items.push_back(Heading("System Information"));
    items.push_back(Label("操作系统：" + SystemInfo::OperatingSystem()));
    items.push_back(Label("系统内存：" + engine::json::IntToText(SystemInfo::SystemMemorySizeMB()) + "MB"));
    items.push_back(Label("处理器：" + SystemInfo::ProcessorType()));
    items.push_back(Label("处理器数量：" + engine::json::IntToText(SystemInfo::ProcessorCount())));
    items.push_back(Label("显卡：" + SystemInfo::GraphicsDeviceName()));
    items.push_back(Label("显卡类型：" + SystemInfo::GraphicsDeviceVersion()));
    // The renderer reports no video memory size or numeric ids.
    items.push_back(Label("显存：0MB"));
    items.push_back(Label("显卡标识：n/a"));
    items.push_back(Label("显卡供应商：" + SystemInfo::GraphicsDeviceVendor()));
    items.push_back(Label("显卡供应商标识码：n/a"));
    items.push_back(Label("设备模式：" + SystemInfo::DeviceModel()));
    items.push_back(Label("设备名称：" + SystemInfo::DeviceName()));
    items.push_back(Label("设备类型：" + SystemInfo::DeviceType()));
    items.push_back(Label("设备标识：" + SystemInfo::DeviceUniqueIdentifier()));
}

void VyrDebugger::AddScreen(std::vector<DebugGuiItem>& items) {
    using engine::Screen;
    const engine::Resolution current = Screen::currentResolution();
    items.push_back(Heading("Screen Information"));
    items.push_back(Label("DPI：" + engine::json::FloatToShortestText(Screen::dpi())));
    items.push_back(Label("分辨率：" + engine::json::IntToText(current.width) + "x" +
                          engine::json::IntToText(current.height) + " @ " +
                          engine::json::IntToText(current.refreshRate) + "Hz"));
    // The resolution is the one captured when the pass was built, but the full-screen state is
    // read at the click, so the button flips whatever state holds then.
    items.push_back(Button("全屏", [current] {
        engine::Screen::SetResolution(current.width, current.height, !engine::Screen::fullScreen());
    }));
    // Refresh rate is not part of the label, so modes that differ only in it would share one text,
    // and Click would take the first.
    for (const engine::Resolution& mode : Screen::resolutions()) {
        items.push_back(Button(engine::json::IntToText(mode.width) + "x" + engine::json::IntToText(mode.height),
                               [mode] { engine::Screen::SetResolution(mode.width, mode.height, engine::Screen::fullScreen()); }));
    }
}

void VyrDebugger::AddQuality(std::vector<DebugGuiItem>& items) {
    // The level indexes Names() directly and must lie between 0 and last.
    const int level = DebugQuality::Level();
    const int last = static_cast<int>(DebugQuality::Names().size()) - 1;
    std::string text = "图形质量：" + DebugQuality::Names()[static_cast<std::size_t>(level)];
    if (level == 0)
        text += " [最低]";
    else if (level == last)
        text += " [最高]";
    items.push_back(Heading("Quality Information"));
    items.push_back(Label(std::move(text)));
    items.push_back(Button("降低一级图形质量", [] { DebugQuality::DecreaseLevel(); }));
    items.push_back(Button("提升一级图形质量", [] { DebugQuality::IncreaseLevel(); }));
}

void VyrDebugger::AddEnvironment(std::vector<DebugGuiItem>& items) {
    using engine::Application;
    items.push_back(Heading("Environment Information"));
    items.push_back(Label("项目名称：" + Application::productName()));
    items.push_back(Label("项目ID：" + Application::identifier()));
    items.push_back(Label("项目版本：" + Application::version()));
    items.push_back(Label("引擎版本：" + Application::engineVersion()));
    items.push_back(Label("公司名称：" + Application::companyName()));
    items.push_back(Space());
    // Deactivates the object instead of destroying it, so the component and its settings remain.
    items.push_back(Button("关闭Debugger", [this] { sceneObject().SetActive(false); }));
    items.push_back(Space());
    items.push_back(Button("退出程序", [] { engine::Application::Quit(); }));
}

// The text must match the whole label, including the current number for the FPS button. The
// closure may change expansion or debugType without harm to this loop, because the list belongs to
// the local window and the method returns right after the call.
bool VyrDebugger::Click(std::string_view text) {
    std::optional<DebugWindow> window = BuildWindow();
    if (!window) return false;
    for (DebugGuiItem& item : window->items) {
        if (item.kind == Kind::Button && item.text == text) {
            // Calling an empty std::function throws, hence the check; the button still counts as
            // found.
            if (item.onClick) item.onClick();
            return true;
        }
    }
    return false;
}

// The title comes first, then the items, with spacers left out: collapsed at 60 frames a second
// this is "DEBUGGER", a newline, "FPS:60" and a newline. The result is empty when debugging is
// off.
std::string VyrDebugger::Text() {
    std::optional<DebugWindow> window = BuildWindow();
    if (!window) return "";
    std::string out = window->title + "\n";
    for (const DebugGuiItem& item : window->items) {
        if (item.kind == Kind::Space) continue;
        out += item.text;
        out += '\n';
    }
    return out;
}

}  // namespace VyrGame
