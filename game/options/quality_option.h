#pragma once
// The quality drop-down of the options screen: the five levels "Very Low" to
// "Very High", showing the engine's current level. It is built when enabled
// and again after each language change. Choosing an entry changes nothing
// (the level stays as it is).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "framework/core/event_center.h"
#include "framework_data/localization/localization_label.h"

namespace Brinmor4 {

class QualityOption : public engine::Component {
  public:
    static const std::vector<std::string>& EntryNames();

    engine::Ref<engine::Dropdown> dropDown;
    engine::Ref<VyrGame::LocalizationLabel> label;

    void Build();
    void OnValueChanged(int index);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void OnLanguageChanged();
    engine::Delegate<int> ValueHandler() { return engine::Delegate<int>(this, &QualityOption::OnValueChanged); }

    bool _listening = false;
};

}  // namespace Brinmor4
