#pragma once
// The prop table "Config/Prop": the props the player can pick up, keyed by
// their "ID" column.

#include <string>
#include <vector>

#include "framework_data/config/csv_config.h"

namespace VyrGame {

struct PropVO {
    std::string ID;
    // Localization key of the prop's name.
    std::string Key;
    // Icon name, loaded from "Icon/Prop/" + UIIcon.
    std::string UIIcon;
    // Uses after which the prop leaves the inventory bar.
    int UsageCount = 0;
    // Icon scale in the bar and the pick-up popup (column "DefaultScale").
    float s1 = 0.0f;
    // Icon scale while the prop is held (column "SelectedScale").
    float s2 = 0.0f;
};

class PropCfg final : public CSVConfig<PropVO, PropCfg>, public IConfigView {
  public:
    PropCfg();

    // One entry per prop: the id, captioned id + "." + the name's text.
    std::vector<PopUpDataCollection> _IDList();

  protected:
    PropVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override;
    // "{ID}({name text})".
    void OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const PropVO& vo) override;
};

}  // namespace VyrGame
