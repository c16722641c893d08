/*
 * Holds the loaded settings in one static pointer and searches their definitions in order for a
 * tag name.
 */
#include "framework_data/localization/rich_tag_settings.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"

namespace VyrGame {

RichTagSettings* RichTagSettings::Instance() {
    if (!instance) {
        instance = engine::Resources::Load<RichTagSettings>(kAssetName);
        if (!instance) engine::Log::Error("项目未设置RichTagSettings", "RichTagSettings");
    }
    return instance.get();
}

const BaseRichTagData* RichTagSettings::FindMatchTagData(std::string_view tag) const {
    for (const auto& data : richTagDatas) {
        // A null element in the asset leaves an empty record, which is skipped. The returned
        // pointer stays owned by richTagDatas, so it must not outlive the settings.
        if (data && data->IsMatchTag(tag)) return data.get();
    }
    return nullptr;
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::RichTagSettings, "VyrGame.RichTagSettings") {
    t.Category(engine::TypeCategory::Asset);
    t.Field("richTagDatas", &VyrGame::RichTagSettings::richTagDatas);
}
