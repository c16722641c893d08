#pragma once
// The saved level map ("LevelMap_Savedata"): the current level and the
// levels reached, {"currentLevel": "...", "unlockedLevel": [...]}. A stored
// text that cannot be read is logged and gives the empty map.

#include <optional>
#include <string>
#include <vector>

#include "framework_data/save/sub_save_data.h"

namespace Brinmor4 {

// A new record: no current level, nothing reached.
struct LevelMapVO {
    std::string currentLevel;
    std::vector<std::string> unlockedLevel;
};

class LevelMapSaveData : public VyrGame::SubSaveData<LevelMapSaveData> {
  public:
    static constexpr const char* KEY = "LevelMap_Savedata";

    const std::string& CurrentLevel() const;
    void SetCurrentLevel(const std::string& level);
    const std::vector<std::string>& UnlockedLevels() const;
    bool IsUnlocked(const std::string& level) const;
    // An empty name changes nothing; otherwise the level becomes current and
    // is added to the reached levels once.
    void EnterLevel(const std::string& levelName);

    void Internal_Forget() { _data.reset(); }

  protected:
    void OnLoadAfterHandle(const std::string& slotName) override;
    void OnSaveBeforeHandle(const std::string& slotName) override;
    void OnDataDeletedHandle() override;

  private:
    LevelMapVO& Data();
    std::optional<LevelMapVO> _data;
};

}  // namespace Brinmor4
