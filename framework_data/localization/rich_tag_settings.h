#pragma once
// RichTagSettings: the settings asset "RichTagSettings" holding the custom
// rich-tag definitions in authoring order (the first match wins):
//
//   {"type": "VyrGame.RichTagSettings", "fields": {"richTagDatas": [
//     {"type": "VyrGame.RichTagData", "fields": {"matchTag": "hl",
//       "replaceData": {"type": "VyrGame.RichTag.StringReplaceData",
//         "fields": {"openingTags": "<color=red>", "closingTags": "</color>"}}}}]}}
//
// Instance() loads it on first use and keeps it; while it is missing every
// call logs "项目未设置RichTagSettings", tries again and gives null.

#include <memory>
#include <string_view>
#include <vector>

#include "framework_data/localization/poly_record.h"
#include "framework_data/localization/rich_tag_data.h"

namespace VyrGame {

class RichTagSettings {
  public:
    static constexpr std::string_view kAssetName = "RichTagSettings";

    std::vector<PolyRecord<BaseRichTagData>> richTagDatas;

    static RichTagSettings* Instance();
    // Forgets the loaded asset (tests).
    static void Internal_Reset() { instance.reset(); }

    // The first present definition whose IsMatchTag(tag) holds; null when none.
    const BaseRichTagData* FindMatchTagData(std::string_view tag) const;

  private:
    static inline std::shared_ptr<RichTagSettings> instance;
};

}  // namespace VyrGame
