/*
 * Turns each row of the achievement table into an AchievementVO and offers the rows as editor
 * captions and selection entries. Loading happens in the constructor, which leads to one decode
 * call per row. The blocks at the end register the enum and the fields by name for reflection.
 */
#include "framework_data/config/achievement_cfg.h"

#include "engine/reflect/type_registry.h"
#include "framework_data/config/localized_text_source.h"

namespace VyrGame {

AchievementCfg::AchievementCfg() : CSVConfig("Config/achievement") { LoadNow(); }

AchievementVO AchievementCfg::OnDecodeCSVHandle(const CSVLine& data, std::string& key) {
    AchievementVO vo;
    vo.id = data.GetString("id");
    vo.title = data.GetString("title");
    vo.lockDesc = data.GetString("lockDesc");
    vo.unlockDesc = data.GetString("unlockDesc");
    vo.type = data.GetIntEnum<AchievementType>("type");
    // The table files the row under this key, so it must be set on each call.
    key = vo.id;
    return vo;
}

void AchievementCfg::OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const AchievementVO& vo) {
    editorItem.displayName = vo.id + "(" + vo.title + ")";
}

std::vector<PopUpDataCollection> AchievementCfg::SelectionIds() {
    std::vector<PopUpDataCollection> list;
    // Id and text are joined without a separator: id "12" with the text "Explorer" gives the
    // caption "12Explorer".
    for (const auto& vo : GetConfigList()) list.push_back({vo->id, vo->id + LocalizedTextSource::GetText(vo->title)});
    return list;
}

}  // namespace VyrGame

ENGINE_REFLECT_ENUM(VyrGame::AchievementType, "VyrGame.AchievementType") {
    t.Value("Normal", VyrGame::AchievementType::Normal);
    t.Value("Hide", VyrGame::AchievementType::Hide);
}

ENGINE_REFLECT(VyrGame::AchievementVO, "VyrGame.AchievementVO") {
    t.Field("id", &VyrGame::AchievementVO::id);
    t.Field("title", &VyrGame::AchievementVO::title);
    t.Field("lockDesc", &VyrGame::AchievementVO::lockDesc);
    t.Field("unlockDesc", &VyrGame::AchievementVO::unlockDesc);
    t.Field("type", &VyrGame::AchievementVO::type);
}
