/*
 * Turns rows of the language table into LanguageVO records and answers lookups by language. The
 * constructor loads the table itself, so a finished object can be queried at once. A lookup goes
 * from the enum number to the member name and from there to the row key, which is why the decoder
 * keys each row by its id text.
 */
#include "framework_data/localization/language_cfg.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

LanguageCfg::LanguageCfg() : CSVConfig(kFileName) {
    LoadNow();
}

LanguageVO LanguageCfg::GetLanguageData(LanguageId languageId) const {
    // Numbers without a member have to stop here: LanguageIdName would turn 40 into the text "40",
    // which could match a row whose id is literally that.
    if (languageId == LanguageId::None || !IsDefinedLanguageId(languageId)) return {};
    auto row = GetData(LanguageIdName(languageId));
    return row ? *row : LanguageVO{};
}

bool LanguageCfg::HasLanguage(LanguageId languageId) const {
    if (languageId == LanguageId::None || !IsDefinedLanguageId(languageId)) return false;
    return HasData(LanguageIdName(languageId));
}

LanguageVO LanguageCfg::GetFirstLanguage() {
    const auto& rows = GetConfigList();
    return rows.empty() ? LanguageVO{} : *rows.front();
}

LanguageId LanguageCfg::DefaultLanguage() {
    // File order carries meaning: whichever language stands in the first row is the default.
    const auto& rows = GetConfigList();
    return rows.empty() ? LanguageId::English : rows.front()->languageId;
}

LanguageVO LanguageCfg::OnDecodeCSVHandle(const CSVLine& data, std::string& key) {
    LanguageVO vo;
    vo.inited = true;
    vo.id = data.GetString("id");
    vo.file = data.GetString("file");
    vo.displayName = data.GetString("displayName");
    if (auto parsed = LanguageIdFromName(vo.id)) {
        vo.languageId = *parsed;
    } else {
        engine::Log::Error("语言id配置错误：" + vo.id, "LanguageCfg");
    }
    key = vo.id;
    return vo;
}

void LanguageCfg::OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const LanguageVO& vo) {
    editorItem.displayName = vo.id + "(" + vo.file + ")";
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::LanguageVO, "VyrGame.LanguageVO") {
    t.Field("inited", &VyrGame::LanguageVO::inited);
    t.Field("id", &VyrGame::LanguageVO::id);
    t.Field("file", &VyrGame::LanguageVO::file);
    t.Field("displayName", &VyrGame::LanguageVO::displayName);
    t.Field("languageId", &VyrGame::LanguageVO::languageId);
}
