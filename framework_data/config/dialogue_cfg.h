#pragma once
// The dialogue table "Config/Dialogue": dialogue lines keyed by their "id"
// column.

#include <memory>
#include <string>
#include <vector>

#include "framework_data/config/csv_config.h"

namespace VyrGame {

struct DialogueVO {
    std::string id;
    // Localization key of the line's text.
    std::string localizationKey;
};

class DialogueCfg final : public CSVConfig<DialogueVO, DialogueCfg>, public IConfigView {
  public:
    DialogueCfg();

    // Appends GetData(id) for each id, in order (null for an unknown id).
    void GetDialogues(const std::vector<std::string>& ids, std::vector<std::shared_ptr<DialogueVO>>& result) const;

    // One entry per line: the id, captioned id + "." + the line's text.
    std::vector<PopUpDataCollection> _IDList();

  protected:
    DialogueVO OnDecodeCSVHandle(const CSVLine& data, std::string& key) override;
    // "{id}".
    void OnProviderEditorItemHandle(ConfigEditorItem& editorItem, const DialogueVO& vo) override;
};

}  // namespace VyrGame
