#include "devtools/debug/debug_log_ctrl.h"

#include "devtools/debug/vyr_debugger.h"
#include "engine/core/instantiate.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::DebugLogCtrl, "Brinmor4.DebugLogCtrl") {
    t.Base<engine::Component>();
    t.Field("logTemplate", &Brinmor4::DebugLogCtrl::logTemplate);
    t.Field("debugObject", &Brinmor4::DebugLogCtrl::debugObject);
    t.Method("ShowDebugger", &Brinmor4::DebugLogCtrl::ShowDebugger);
    t.Method("ShowLog", &Brinmor4::DebugLogCtrl::ShowLog);
    t.Method("CloseLog", &Brinmor4::DebugLogCtrl::CloseLog);
}

namespace Brinmor4 {

void DebugLogCtrl::OnFirstFrame() {
    ShowDebugger();
    ShowLog();
}

void DebugLogCtrl::ShowDebugger() {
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
    if (console != nullptr) _logConsole = engine::Ref<engine::SceneObject>(console);
}

void DebugLogCtrl::CloseLog() {
    if (_logConsole) _logConsole->SetActive(false);
}

}  // namespace Brinmor4
