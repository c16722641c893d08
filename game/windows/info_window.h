#pragma once
// The information dialog ("View/InfoWindow"): shows a text as it is (no
// localization) in its "Label" mesh text and closes on a tap outside it.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/mesh_text.h"
#include "framework/ui/iui_param.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

struct InfoWindowParam : VyrGame::IUIParam {
    InfoWindowParam() = default;
    explicit InfoWindowParam(std::string text) : content(std::move(text)) {}
    std::string content;
};

class InfoWindow : public WindowBase {
  public:
    static constexpr const char* kResource = "View/InfoWindow";
    static std::shared_ptr<InfoWindow> Instance();

    engine::Ref<engine::MeshText> label;

  protected:
    void OnInitialize() override;
    // Switches closing on a touch outside on (at every show), then shows the
    // parameter's text; a show without an InfoWindowParam logs an error and
    // clears the label.
    void OnShowing(const VyrGame::UIParamPtr& param) override;

  private:
    // The label's authored alignment, which the Arabic layout mirrors.
    engine::MeshTextHAlign _alignment = engine::MeshTextHAlign::Left;
};

}  // namespace Brinmor4
