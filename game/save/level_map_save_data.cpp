/*
 * Holds the level map record in memory and moves it to and from the store as JSON. The record is
 * optional: readers fall back to empty values while there is none, and writers create it through
 * Data(). Loading fills it only when it is missing, and saving writes it only when it exists.
 */
#include "game/save/level_map_save_data.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"

namespace Brinmor4 {

LevelMapVO& LevelMapSaveData::Data() {
    if (!_data) _data.emplace();
    return *_data;
}

const std::string& LevelMapSaveData::CurrentLevel() const {
    // The result is a reference, so the fallback must outlive the call.
    static const std::string kEmpty;
    return _data ? _data->currentLevel : kEmpty;
}

void LevelMapSaveData::SetCurrentLevel(const std::string& level) {
    Data().currentLevel = level;
    SetDirty();
}

const std::vector<std::string>& LevelMapSaveData::UnlockedLevels() const {
    static const std::vector<std::string> kNone;
    return _data ? _data->unlockedLevel : kNone;
}

bool LevelMapSaveData::IsUnlocked(const std::string& level) const {
    const auto& levels = UnlockedLevels();
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void LevelMapSaveData::EnterLevel(const std::string& levelName) {
    if (levelName.empty()) return;
    LevelMapVO& data = Data();
    data.currentLevel = levelName;
    // Entering "A", "B", then "A" again leaves "A" current and the reached list as "A", "B", in
    // order of first entry.
    if (!IsUnlocked(levelName)) data.unlockedLevel.push_back(levelName);
    SetDirty();
}

void LevelMapSaveData::OnLoadAfterHandle(const std::string& slotName) {
    SubSaveData::OnLoadAfterHandle(slotName);
    // A record already in memory wins over the stored text, so a later load does not overwrite
    // progress.
    if (_data) return;
    _data = LoadJson<LevelMapVO>(KEY);
}

void LevelMapSaveData::OnSaveBeforeHandle(const std::string& slotName) {
    SubSaveData::OnSaveBeforeHandle(slotName);
    auto store = Owner();
    if (_data && store) store->SetString(KEY, ToJson(*_data));
}

void LevelMapSaveData::OnDataDeletedHandle() {
    SubSaveData::OnDataDeletedHandle();
    LevelMapVO& data = Data();
    // After a deletion the current level is "Level_0", not the empty name of a new record, and the
    // reached list does not contain it.
    data.currentLevel = "Level_0";
    data.unlockedLevel.clear();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LevelMapVO, "Brinmor4.LevelMapVO") {
    t.Field("currentLevel", &Brinmor4::LevelMapVO::currentLevel);
    t.Field("unlockedLevel", &Brinmor4::LevelMapVO::unlockedLevel);
}
