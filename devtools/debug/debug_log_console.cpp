/*
 * Collects the text of log entries in a bounded buffer while the component is enabled, and runs
 * named commands from a list. Enabling adds a log sink that writes to the buffer; disabling or
 * destroying the component removes it, while the lines already held stay readable.
 */
#include "devtools/debug/debug_log_console.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"

namespace Brinmor4 {

DebugLogConsole::~DebugLogConsole() { StopListening(); }

void DebugLogConsole::OnEnabled() {
    // A second sink would store every line twice.
    if (_sink >= 0) return;
    std::shared_ptr<std::vector<std::string>> lines = _lines;
    _sink = engine::Log::AddSink([lines](const engine::LogEntry& e) {
        if (lines->size() >= kMaxLines) lines->erase(lines->begin());
        lines->push_back(e.text);
    });
}

void DebugLogConsole::OnDisabled() { StopListening(); }

void DebugLogConsole::StopListening() {
    if (_sink >= 0) engine::Log::RemoveSink(_sink);
    // Marks that no sink is held, so stopping again, as the destructor may after OnDisabled, does
    // nothing.
    _sink = -1;
}

void DebugLogConsole::RegisterCommand(std::string name, std::string description, std::function<void()> action) {
    auto it = std::find_if(_commands.begin(), _commands.end(), [&](const Command& c) { return c.name == name; });
    // Replaced in place, so the command keeps its position in the list.
    if (it != _commands.end()) {
        it->description = std::move(description);
        it->action = std::move(action);
        return;
    }
    _commands.push_back({std::move(name), std::move(description), std::move(action)});
}

bool DebugLogConsole::RunCommand(const std::string& name) {
    for (const Command& c : _commands)
        if (c.name == name) {
            // A command with an empty action does nothing but still counts as found.
            if (c.action) c.action();
            return true;
        }
    engine::Log::Warning("DebugLogConsole: no command \"" + name + "\"", "DebugLogConsole");
    return false;
}

std::string DebugLogConsole::AllText() const {
    std::string out;
    for (const std::string& line : *_lines) out += line + "\n";
    return out;
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::DebugLogConsole, "Brinmor4.DebugLogConsole") { t.Base<engine::Component>(); }
