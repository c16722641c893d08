/*
 * Brings up the debug window and the log console on the first frame, and connects the console's
 * commands back to this component. Both objects are remembered through references: while a
 * reference is set, showing only activates the object, and otherwise a new one is made. Closing
 * the log hides the console without destroying it, so its commands and lines are there when it is
 * shown again.
 */
#include "devtools/debug/debug_log_ctrl.h"

#include "devtools/debug/vyr_debugger.h"
#include "engine/core/instantiate.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(Brinmor4::DebugLogCtrl, "Brinmor4.DebugLogCtrl") {
    t.Base<engine::Component>();
    t.Field("logTemplate", &Brinmor4::DebugLogCtrl::logTemplate);
    t.Field("debugObject", &Brinmor4::DebugLogCtrl::debugObject);
    t.Method("ShowDebugger", &Brinmor4::DebugLogCtrl::ShowDebugger);
    t.Method("ShowLog", &Brinmor4::DebugLogCtrl::ShowLog);
    t.Method("CloseLog", &Brinmor4::DebugLogCtrl::CloseLog);
    t.Method("CopyLogsCommand", &Brinmor4::DebugLogCtrl::CopyLogsCommand);
    t.Method("CloseLogsCommand", &Brinmor4::DebugLogCtrl::CloseLogsCommand);
}

namespace Brinmor4 {

void DebugLogCtrl::OnFirstFrame() {
    ShowDebugger();
    ShowLog();
}

void DebugLogCtrl::ShowDebugger() {
    // An object assigned to the field beforehand counts as the debugger too, and then no window is
    // opened.
    if (debugObject) {
        debugObject->SetActive(true);
        return;
    }
    VyrGame::VyrDebugger* debugger = VyrGame::VyrDebugger::Open();
    debugObject = engine::Ref<engine::SceneObject>(&debugger->sceneObject());
}

void DebugLogCtrl::ShowLog() {
    if (!logTemplate) return;
    if (_logConsole) {
        _logConsole->SetActive(true);
        return;
    }
    engine::SceneObject* console = engine::Instantiate(logTemplate, &sceneObject().transform());
    if (console == nullptr) return;
    // The template may be kept inactive, so the copy is switched on explicitly.
    console->SetActive(true);
    _logConsole = engine::Ref<engine::SceneObject>(console);
    _console = engine::Ref<DebugLogConsole>(console->GetComponentInChildren<DebugLogConsole>());
    // The object stays remembered even without the component, so later calls only activate it and
    // do not repeat this error.
    if (!_console) {
        engine::Log::Error("DebugLogCtrl: the log-console template has no DebugLogConsole", "DebugLogCtrl");
        return;
    }
    // The commands live in the console and may outlast this component, so they hold a reference
    // they can test instead of a bare this; once the component is gone they do nothing.
    engine::Ref<DebugLogCtrl> self(this);
    _console->RegisterCommand("copy_logs", "Copy logs to clipboard.", [self] {
        if (self) self->CopyLogsCommand();
    });
    _console->RegisterCommand("close_log", "Close log.", [self] {
        if (self) self->CloseLogsCommand();
    });
}

void DebugLogCtrl::CopyLogsCommand() {
    if (_console) VyrGame::VyrTool::CopyToClipboard(_console->AllText());
}

void DebugLogCtrl::CloseLog() {
    if (_logConsole) _logConsole->SetActive(false);
}

}  // namespace Brinmor4
