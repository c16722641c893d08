#pragma once
// The game-wide values ("Global_Savedata"): a text dictionary in the main
// store. Keys in use: "PropID" (the held prop, "None" or ""), "FirstToL19"
// and "L13Pos". An absent key reads as the empty text.

#include <string>
#include <string_view>

#include "game/save/map_save_section.h"

namespace Brinmor4 {

class GlobalSaveData : public MapSaveSection<GlobalSaveData, std::string> {
  public:
    static constexpr const char* KEY = "Global_Savedata";
};

}  // namespace Brinmor4
