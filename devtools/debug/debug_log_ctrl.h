#pragma once
// DebugLogCtrl: a tester's component for a debug scene. Before its first
// frame it brings up the debug window (on the kept object "Debugger") and,
// when a log-console template is set, the console built from it under this
// object, with the commands "copy_logs" (the console's lines to the
// clipboard) and "close_log" (hides the console). Calling either again
// re-activates what exists instead of making a new one.

#include "devtools/debug/debug_log_console.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Brinmor4 {

class DebugLogCtrl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> logTemplate;
    engine::Ref<engine::SceneObject> debugObject;

    void OnFirstFrame() override;
    void ShowDebugger();
    void ShowLog();
    void CloseLog();
    void CopyLogsCommand();
    void CloseLogsCommand() { CloseLog(); }

    engine::SceneObject* logConsole() const { return _logConsole.get(); }
    DebugLogConsole* console() const { return _console.get(); }

private:
    engine::Ref<engine::SceneObject> _logConsole;
    engine::Ref<DebugLogConsole> _console;
};

}  // namespace Brinmor4
