/*
 * Answers which levels have been reached and performs level entries. The manager holds no data of
 * its own: LevelMapSaveData keeps the record, and the global event centre carries the news.
 * UnlockAllLevels repeats the ordinary entry for each missing name, so listeners hear about every
 * one.
 */
#include "game/map/level_map_manager.h"

#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/event_const.h"
#include "game/save/level_map_save_data.h"

namespace Brinmor4 {

bool LevelMapManager::IsLevelUnlock(const std::string& levelName) const {
    return LevelMapSaveData::Instance().IsUnlocked(levelName);
}

void LevelMapManager::EnterLevel(const std::string& levelName) {
    // Read before the entry is recorded; afterwards the level would count as reached and no entry
    // would be a first one.
    const bool reached = !levelName.empty() && IsLevelUnlock(levelName);
    LevelMapSaveData::Instance().EnterLevel(levelName);
    // Posted after recording, so a listener that asks IsLevelUnlock for this level already gets
    // true.
    VyrGame::Visitor::EventCenter().PostEvent(EventConst::EnterLevel, EnterLevelArgs::Create(levelName, !reached));
}

int LevelMapManager::UnlockAllLevels() {
    int entered = 0;
    for (const std::string& name : LevelNames()) {
        // Skipped names post nothing and are not counted: with only Level_0 reached, 61 of the 62
        // names are entered.
        if (IsLevelUnlock(name)) continue;
        EnterLevel(name);
        ++entered;
    }
    return entered;
}

// The list is built on the first call and shared by reference from then on.
const std::vector<std::string>& LevelNames() {
    // Kept equal to content/ids/ELevel.txt (a test compares them).
    static const std::vector<std::string> kNames = {
        "None",        "Empty",       "AntiAddictionScene", "LogoScene",   "TitleScene",  "MenuScene",
        "Level_0",     "Level_1",     "Level_2",            "Level_3",     "Level_4",     "Level_5",
        "Level_6",     "Level_7",     "Level_8",            "Level_9",     "Level_10",    "Level_11",
        "Level_12",    "Level_13",    "Level_14",           "Level_15",    "Level_16",    "Level_17",
        "Level_18",    "Level_19",    "Level_20",           "Level_2_1",   "Level_3_1",   "Level_4_1",
        "Level_7_1",   "Level_8_1",   "Level_10_1",         "Level_11_1",  "Level_12_1",  "Level_13_1",
        "Level_13_2",  "Level_14_1",  "Level_p1",           "Level_p2",    "Level_p3",    "Level_p4",
        "Level_p5",    "Level_p6",    "Level_p7",           "Level_p8",    "Level_p9",    "Level_p10",
        "Level_p11",   "Level_p12",   "Level_p13",          "Level_p14",   "Level_p15",   "Level_p16",
        "Level_p17",   "Level_p3_1",  "Level_p3_2",         "Level_p4_1",  "Level_p9_1",  "Level_p15_1",
        "Level_p17_1", "Level_p17_2"};
    return kNames;
}

}  // namespace Brinmor4
