/*
 * Reads and writes one text value straight through Visitor's save data on each call, keeping no
 * copy here.
 */
#include "game/global_data.h"

#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"

namespace Brinmor4 {

std::string GlobalData::Round() { return VyrGame::Visitor::SaveData()->Global()->GetString("Round", "1"); }

void GlobalData::SetRound(std::string_view round) { VyrGame::Visitor::SaveData()->Global()->SetString("Round", round); }

}  // namespace Brinmor4
