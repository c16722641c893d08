#include "devtools/debug/debug_panel.h"

#include "engine/reflect/type_registry.h"
#include "game/global_data.h"
#include "game/map/level_map_manager.h"

ENGINE_REFLECT(Brinmor4::DebugPanel, "Brinmor4.DebugPanel") {
    t.Base<engine::Component>();
    t.Method("SetRound1", &Brinmor4::DebugPanel::SetRound1);
    t.Method("SetRound2", &Brinmor4::DebugPanel::SetRound2);
    t.Method("UnlockAllLevel", &Brinmor4::DebugPanel::UnlockAllLevel);
}

namespace Brinmor4 {

void DebugPanel::SetRound1() { GlobalData::SetRound("1"); }
void DebugPanel::SetRound2() { GlobalData::SetRound("2"); }
void DebugPanel::UnlockAllLevel() { LevelMapManager::Instance().UnlockAllLevels(); }

}  // namespace Brinmor4
