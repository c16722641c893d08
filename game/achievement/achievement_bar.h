#pragma once
// The banner of the achievement pop-up: a localized title label
// ("titleLabel") with its size fitter ("sizeFitter") and the grid that draws
// the banner behind it ("gridLayout"), found through the bar's own
// reference collector on first use. SetLabel shows a title and sizes the
// banner to it: the label is laid out at its preferred width, and
//   wider than 430: cells 365 x 150, label 550 wide at x -90;
//   wider than 240: cells 320 x 150, label 430 wide at x -57;
//   else:           cells 240 x 150, the label keeps its width, at x -40.
// The label's height always follows its text.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/size_fitter.h"
#include "framework_data/localization/localization_label.h"

namespace Brinmor4 {

class AchievementBar : public engine::Component {
  public:
    void SetLabel(std::string_view key);
    // Shows a text that is already localized (tests, a missing row's id).
    void SetText(std::string_view text);
    void FixSize();
    engine::RectTransform* Rect();

    engine::RectTransform* LabelRect();
    engine::GridLayout* Grid();

  protected:
    void OnCreate() override;

  private:
    bool Find();
    engine::Ref<VyrGame::LocalizationLabel> _localizationLabel;
    engine::Ref<engine::GridLayout> _grid;
    engine::Ref<engine::SizeFitter> fitter;
    engine::RectTransform* labelRect = nullptr;
    engine::RectTransform* _rect = nullptr;
    bool _found = false;
};

}  // namespace Brinmor4
