#pragma once
// VyrDebugger: the developer's overlay window "DEBUGGER". Collapsed it shows
// only the frame-rate button "FPS:<n>"; expanded it adds the tab row (memory,
// system, screen, quality, environment) and the current tab's figures and
// actions. The window's contents are computed by BuildWindow() as a list of
// items (headings, labels, buttons, spaces), the same list a drawing front
// end paints and a test or the walkthrough runner reads and clicks, so every
// behaviour is reachable headless.
//
// Open() is how the game creates it: on a new object "Debugger" kept across
// scene loads.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace VyrGame {

enum class DebugType : int { Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };

struct DebugGuiItem {
    enum class Kind { Heading, Label, Button, Space };
    Kind kind = Kind::Label;
    std::string text;
    engine::Color color = engine::Color::white();
    std::function<void()> onClick;  // buttons only
};

struct DebugWindow {
    int id = 0;
    std::string title;
    engine::Rect rect;
    std::vector<DebugGuiItem> items;
};

class VyrDebugger : public engine::Component {
public:
    static constexpr const char* kObjectName = "Debugger";
    static constexpr const char* kWindowTitle = "DEBUGGER";

    bool AllowDebugging = true;
    DebugType debugType = DebugType::Memory;
    bool expansion = false;
    engine::Rect windowRect{0, 0, 100, 60};
    engine::Vector2 Expansion_Size{600, 360};
    engine::Vector2 UnExpansion_Size{200, 100};
    int fps = 0;
    engine::Color fpsColor = engine::Color::white();

    // The debugger on the object "Debugger", creating both (the object kept
    // across scene loads) when there is none yet.
    static VyrDebugger* Open();

    // One immediate-mode pass: sizes the window for its state and returns
    // its contents; nothing when debugging is not allowed.
    std::optional<DebugWindow> BuildWindow();
    // Clicks the first button labelled `text` in a fresh pass. False when
    // the window shows no such button.
    bool Click(std::string_view text);
    // The window's texts, one item a line (for logs and the runner).
    std::string Text();
    // A drag of the window: the front end hands back the moved rectangle.
    void MoveWindow(const engine::Rect& rect) { windowRect = rect; }

    // Frames counted since the last measurement and its real time.
    int frameNumber() const { return frameNumber_; }

    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void AddTabRow(std::vector<DebugGuiItem>& items);
    void AddMemory(std::vector<DebugGuiItem>& items);
    void AddSystem(std::vector<DebugGuiItem>& items);
    void AddScreen(std::vector<DebugGuiItem>& items);
    void AddQuality(std::vector<DebugGuiItem>& items);
    void AddEnvironment(std::vector<DebugGuiItem>& items);
    std::string FpsText() const;

    int frameNumber_ = 0;
    float lastMeasurement_ = 0.0f;
};

}  // namespace VyrGame
