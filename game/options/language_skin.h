#pragma once
// Picks a UI skeleton's skin by the current language when enabled: the skin
// of the first `skins` entry for the language, else "Chinese". It does not
// follow later language changes until it is enabled again.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/skeleton/ui_skeleton.h"
#include "framework/skeleton/sk_graphic_ctl.h"
#include "framework_data/localization/language_id.h"

namespace Brinmor4 {

struct LanguageSkinData {
    VyrGame::LanguageId id = VyrGame::LanguageId::Chinese;
    std::string skin;
};

class LanguageSkin : public engine::Component {
  public:
    static constexpr const char* kFallbackSkin = "Chinese";

    engine::Ref<engine::UISkeleton> skAnim;
    std::vector<LanguageSkinData> skins;

    // The skin for a language number.
    std::string SkinFor(int languageId) const;

  protected:
    void OnEnabled() override;
    void OnDestroyed() override;

  private:
    std::unique_ptr<VyrGame::SkGraphicCtl> animCtl;
};

}  // namespace Brinmor4
