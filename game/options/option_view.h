#pragma once
// The options view ("View/OptionView", one instance through the logic
// manager), opened from the menu: the music and sound sliders ("MusicSlider",
// "SoundSlider"; each change is stored in the user settings at once), the
// progress reset ("ResetBtn": asks "1016", then the game controller's reset),
// the version text ("versionInfo", the project settings' versionInfo), the
// old man and the bird ("OVDialog", "ManBtn", "BirdBtn") and the back button
// ("BackBtn"; the back key does the same): the screen is covered over 0.2 s,
// the man's bubbles go and the menu comes back. The template also holds the
// resolution, quality, e-mail, web-link and language controls, which are
// components of their own.

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/slider.h"
#include "game/options/option_view_dialog.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class OptionView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/OptionView";
    static constexpr float kCoverTime = 0.2f;
    static std::shared_ptr<OptionView> Instance();

    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<OptionViewDialog> ovDialog;
    engine::Ref<engine::MeshText> versionInfo;

    void Back();
    void OnResetBtnClick();

  protected:
    void OnInitialize() override;
    void OnShowing(const VyrGame::UIParamPtr& param) override;
    void OnShowed() override;
    void OnBack() override;
};

}  // namespace Brinmor4
