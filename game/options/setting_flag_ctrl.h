#pragma once
// Controls of the options screen that show only where the project settings
// ask for them: EmailCtrl with `email`, TarvelNetCtrl with `tarvelNet`
// (Visitor::Settings()). Each decides when it is enabled; a hidden one stays
// hidden until something shows its object again. TarvelNetCtrl's button opens
// the maker's download page.

#include "engine/core/component.h"

namespace Brinmor4 {

class EmailCtrl : public engine::Component {
  protected:
    void OnEnabled() override;
};

class TarvelNetCtrl : public engine::Component {
  public:
    void OpenDownloadPage();

  protected:
    void OnEnabled() override;
};

}  // namespace Brinmor4
