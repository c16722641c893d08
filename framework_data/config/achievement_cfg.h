#pragma once
// The achievement table "Config/achievement", keyed by its "id" column.

#include <string>
#include <vector>

#include "framework_data/config/csv_config.h"

namespace VyrGame {

enum class AchievementType : int {
    Normal = 1,
    Hide = 2,
};

struct AchievementVO {
    std::string id;
    // Localization keys of the title and of the texts shown before and
    // after unlocking.
    std::string title;
    std::string lockDesc;
    std::string unlockDesc;
    // From the number in column "type", without a range check: a missing
    // or non-numeric cell gives 0, which is neither member.
    AchievementType type = static_cast<AchievementType>(0);
};

class AchievementCfg final : public CSVConfig<AchievementVO, AchievementCfg>, public IConfigView {
  public:
    AchievementCfg();

    // One entry per achievement: the id, captioned id followed directly by
    // the title's text.
    std::vector<PopUpDataCollection> SelectionIds();

  protected:
    AchievementVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override;
    // "{id}({title key})".
    void OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const AchievementVO& vo) override;
};

}  // namespace VyrGame
