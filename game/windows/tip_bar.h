#pragma once
// The banner of the tip window: a localized label found through the bar's
// own reference collector ("titleLabel") and the bar's UI rectangle, both
// looked up on first use.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework_data/localization/localization_label.h"

namespace Brinmor4 {

class TipBar : public engine::Component {
  public:
    // Shows the text of `key`; without a label it logs an error.
    void SetLabel(std::string_view key);
    // The bar's rectangle, or null when its object has none.
    engine::RectTransform* Rect();

  private:
    engine::Ref<VyrGame::LocalizationLabel> _localizationLabel;
    engine::RectTransform* _rect = nullptr;
};

}  // namespace Brinmor4
