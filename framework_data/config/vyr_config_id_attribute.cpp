/*
 * Passes dropdown building on to ConfigUtil and links the achievement attribute to the shared
 * AchievementCfg table, which callers must not delete.
 */
#include "framework_data/config/vyr_config_id_attribute.h"

#include "framework_data/config/achievement_cfg.h"
#include "framework_data/config/config_util.h"

namespace VyrGame {

ValueDropdownList VyrConfigIdAttribute::GetConfigDropdownItems(IConfig* csvConfig) {
    return ConfigUtil::GetConfigDropdownItems(csvConfig);
}

IConfig* AchievementIdAttribute::CsvConfig() { return &AchievementCfg::Instance(); }

}  // namespace VyrGame
