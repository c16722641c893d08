/*
 * Checks and runs the walkthrough's commands on the debug window, working on the VyrDebugger
 * component itself instead of on screen positions. ParseDebuggerCommand has to accept the words
 * first, because RunDebuggerCommand reads words[1] unchecked. Failures found while running carry
 * the window's text where there is a window to show.
 */
#include "devtools/walkthrough/walk_debugger.h"

#include "devtools/debug/vyr_debugger.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Brinmor4::walk {

namespace {

// The words after the sub-command, joined by single spaces.
std::string TextOf(const std::vector<std::string>& words) {
    // The words debugger, click, Clear, log give "Clear log".
    std::string out;
    for (std::size_t i = 2; i < words.size(); ++i) out += (i > 2 ? " " : "") + words[i];
    return out;
}

// Searches only the root objects of the kept scene; null when there is no world or no matching
// root has the component.
VyrGame::VyrDebugger* FindDebugger() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    for (engine::SceneObject* root : world->RootObjects(world->keptScene()))
        if (root->name() == VyrGame::VyrDebugger::kObjectName)
            if (auto* debugger = root->GetComponent<VyrGame::VyrDebugger>()) return debugger;
    return nullptr;
}

}  // namespace

bool IsDebuggerCommand(const std::string& head) { return head == "debugger"; }

std::string ParseDebuggerCommand(const std::vector<std::string>& words) {
    // The text is tested as well as the count, since a third word may itself be empty.
    if (words.size() >= 3 && (words[1] == "click" || words[1] == "shows") && !TextOf(words).empty()) return "";
    if (words.size() == 2 && words[1] == "hidden") return "";
    return "\"debugger\" needs click TEXT, shows TEXT or hidden";
}

std::string RunDebuggerCommand(const std::vector<std::string>& words) {
    VyrGame::VyrDebugger* debugger = FindDebugger();
    const bool shown = debugger != nullptr && debugger->sceneObject().activeInHierarchy() && debugger->AllowDebugging;
    // Tested before the check below, because a missing window is a success for this command.
    if (words[1] == "hidden") return shown ? "the debug window is shown:\n" + debugger->Text() : "";
    if (!shown) return "no debug window is shown";
    const std::string wanted = TextOf(words);
    if (words[1] == "click") {
        if (debugger->Click(wanted)) return "";
        // The frame-rate button's label changes: a prefix finds it.
        if (std::optional<VyrGame::DebugWindow> window = debugger->BuildWindow()) {
            for (const VyrGame::DebugGuiItem& item : window->items) {
                // Only buttons count, and the first match in the window's item order wins.
                if (item.kind == VyrGame::DebugGuiItem::Kind::Button && item.text.starts_with(wanted)) {
                    // A button without an action still counts as clicked.
                    if (item.onClick) item.onClick();
                    return "";
                }
            }
        }
        return "the debug window has no button \"" + wanted + "\":\n" + debugger->Text();
    }
    // The added line break lets the first line match like the others. "FPS" then finds a line
    // "FPS: 60" but not "Max FPS".
    const std::string text = "\n" + debugger->Text();
    if (text.find("\n" + wanted) != std::string::npos) return "";
    return "the debug window shows no line starting \"" + wanted + "\":\n" + debugger->Text();
}

}  // namespace Brinmor4::walk
