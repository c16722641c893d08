#pragma once
// Hides the language controls in the China edition: when enabled, its object
// is shown exactly when the China-edition flag is off.

#include "engine/core/component.h"

namespace Brinmor4 {

class LanguageUICtrl : public engine::Component {
  protected:
    void OnEnabled() override;
};

}  // namespace Brinmor4
