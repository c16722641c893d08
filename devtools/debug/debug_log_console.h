#pragma once
// DebugLogConsole: the in-game log console a debug scene's DebugLogCtrl
// makes from its template: it keeps the log lines written while it exists
// (at most kMaxLines, the oldest dropped first) and a list of named
// commands with their descriptions, run by name as a tester types them.
// A small stand-in for a console package: nothing draws it yet.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace Brinmor4 {

class DebugLogConsole : public engine::Component {
  public:
    static constexpr std::size_t kMaxLines = 2000;

    struct Command {
        std::string name;
        std::string description;
        std::function<void()> action;
    };

    DebugLogConsole() = default;
    ~DebugLogConsole() override;

    // A command of an existing name is replaced.
    void RegisterCommand(std::string name, std::string description, std::function<void()> action);
    // False, with a warning naming it, for an unknown command.
    bool RunCommand(const std::string& name);
    const std::vector<Command>& Commands() const { return _commands; }
    const std::vector<std::string>& Lines() const { return *_lines; }
    // Every held line, each ended by a line break.
    std::string AllText() const;

  protected:
    // Lines are kept while the console is enabled.
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void StopListening();

    std::vector<Command> _commands;
    // Shared with the log sink, which never reaches the component itself.
    std::shared_ptr<std::vector<std::string>> _lines = std::make_shared<std::vector<std::string>>();
    engine::Log::SinkId _sink = -1;
};

}  // namespace Brinmor4
