/*
 * Exposes three cheat actions to the engine's reflection under fixed text names and forwards each
 * to code elsewhere: the rounds to GlobalData, the unlocking to UnlockAll. The panel keeps no
 * state of its own.
 */
#include "devtools/debug/debug_panel.h"

#include <string>
#include <vector>

#include "devtools/debug/debug_unlocks.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/global_data.h"

ENGINE_REFLECT(Brinmor4::DebugPanel, "Brinmor4.DebugPanel") {
    t.Base<engine::Component>();
    t.Method("SetRound1", &Brinmor4::DebugPanel::SetRound1);
    t.Method("SetRound2", &Brinmor4::DebugPanel::SetRound2);
    t.Method("UnlockAllLevel", &Brinmor4::DebugPanel::UnlockAllLevel);
}

namespace Brinmor4 {

void DebugPanel::SetRound1() { GlobalData::SetRound("1"); }
void DebugPanel::SetRound2() { GlobalData::SetRound("2"); }

void DebugPanel::UnlockAllLevel() {
    // The target is looked up on each call, so one installed later with DebugUnlockTarget::Set is
    // used.
    const std::vector<std::string> unlocked = UnlockAll(DebugUnlockTarget::Current());
    engine::Log::Info("DebugPanel: unlocked " + engine::json::IntToText(static_cast<int>(unlocked.size())));
}

}  // namespace Brinmor4
