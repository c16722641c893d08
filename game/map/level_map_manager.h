#pragma once
// The level map's facade over its save section (LevelMapSaveData): which
// levels the player has reached, and the entry of a level, which is recorded
// and announced on the global event centre as "EnterLevel" with an
// EnterLevelArgs payload telling whether the level was reached for the first
// time. The announcement is made for every entry, an empty name included
// (which records nothing and counts as a first entry).
//
// LevelNames() lists the game's level enumeration (content/ids/ELevel.txt)
// in declaration order, from "None" to "Level_p17_2".

#include <string>
#include <vector>

#include "framework_data/util/singleton.h"

namespace Brinmor4 {

struct EnterLevelArgs {
    std::string levelName;
    bool isFirstEnter = false;
    static EnterLevelArgs Create(std::string levelName, bool isFirstEnter) {
        return EnterLevelArgs{std::move(levelName), isFirstEnter};
    }
};

class LevelMapManager : public VyrGame::Singleton<LevelMapManager> {
  public:
    bool IsLevelUnlock(const std::string& levelName) const;
    void EnterLevel(const std::string& levelName);
    // Enters, in enumeration order, every level name not reached yet; the
    // last one entered stays current. Returns how many were entered.
    int UnlockAllLevels();
};

const std::vector<std::string>& LevelNames();

}  // namespace Brinmor4
