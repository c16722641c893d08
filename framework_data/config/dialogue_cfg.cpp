/*
 * Turns rows of the dialogue table into DialogueVO records keyed by id, and builds the captions
 * that editor lists show for them.
 */
#include "framework_data/config/dialogue_cfg.h"

#include "engine/reflect/type_registry.h"
#include "framework_data/config/localized_text_source.h"

namespace VyrGame {

// Loading starts here because a base constructor could not yet reach this class's
// OnDecodeCSVHandle override.
DialogueCfg::DialogueCfg() : CSVConfig("Config/Dialogue") { LoadNow(); }

DialogueVO DialogueCfg::OnDecodeCSVHandle(const CSVLine& data, std::string& key) {
    DialogueVO vo;
    vo.id = data.GetString("id");
    vo.localizationKey = data.GetString("localizationKey");
    key = vo.id;
    return vo;
}

void DialogueCfg::OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const DialogueVO& vo) {
    editorItem.displayName = vo.id;
}

void DialogueCfg::GetDialogues(const std::vector<std::string>& ids,
                               std::vector<std::shared_ptr<DialogueVO>>& result) const {
    for (const std::string& id : ids) result.push_back(GetData(id));
}

// A record with id 31001 whose text is "Hi" is captioned "31001.Hi"; while no text lookup is
// installed, the caption is just "31001.".
std::vector<PopUpDataCollection> DialogueCfg::_IDList() {
    std::vector<PopUpDataCollection> list;
    for (const auto& vo : GetConfigList()) {
        list.push_back({vo->id, vo->id + "." + LocalizedTextSource::GetText(vo->localizationKey)});
    }
    return list;
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::DialogueVO, "VyrGame.DialogueVO") {
    t.Field("id", &VyrGame::DialogueVO::id);
    t.Field("localizationKey", &VyrGame::DialogueVO::localizationKey);
}
