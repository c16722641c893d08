/*
 * Reads prop rows into records and builds the editor captions that name them. Constructing the
 * table loads it at once, and the key set while decoding a row is its "ID" cell. Both caption
 * builders fetch the localized name when called, so they show what the text lookup gives at that
 * moment.
 */
#include "framework_data/config/prop_cfg.h"

#include "engine/reflect/type_registry.h"
#include "framework_data/config/localized_text_source.h"

namespace VyrGame {

PropCfg::PropCfg() : CSVConfig("Config/Prop") { LoadNow(); }

PropVO PropCfg::OnDecodeCSVHandle(const CSVLine& data, std::string& key) {
    PropVO vo;
    vo.ID = data.GetString("ID");
    vo.Key = data.GetString("Key");
    vo.UIIcon = data.GetString("UIIcon");
    vo.UsageCount = data.GetInt("UsageCount");
    vo.s1 = data.GetFloat("DefaultScale");
    vo.s2 = data.GetFloat("SelectedScale");
    key = vo.ID;
    return vo;
}

void PropCfg::OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const PropVO& vo) {
    editorItem.displayName = vo.ID + "(" + LocalizedTextSource::GetText(vo.Key) + ")";
}

std::vector<PopUpDataCollection> PropCfg::_IDList() {
    std::vector<PopUpDataCollection> list;
    for (const auto& vo : GetConfigList()) {
        list.push_back({vo->ID, vo->ID + "." + LocalizedTextSource::GetText(vo->Key)});
    }
    return list;
}

}  // namespace VyrGame

// The registered names are the member names, not the columns, so a field lookup asks for "s1"
// where the table says "DefaultScale".
ENGINE_REFLECT(VyrGame::PropVO, "VyrGame.PropVO") {
    t.Field("ID", &VyrGame::PropVO::ID);
    t.Field("Key", &VyrGame::PropVO::Key);
    t.Field("UIIcon", &VyrGame::PropVO::UIIcon);
    t.Field("UsageCount", &VyrGame::PropVO::UsageCount);
    t.Field("s1", &VyrGame::PropVO::s1);
    t.Field("s2", &VyrGame::PropVO::s2);
}
