#pragma once
// The level-19 ending scene's component: "EndingL19" shows the EndingL19Pop pop-up
// (EndingL19::OpenEnding), "PopUpClosed" hides it once this component has opened it.

#include "game/endings/ending_l19_pop.h"
#include "game/endings/ending_pop_up_opener.h"

namespace Brinmor4 {

class EndingL19 : public EndingPopUpOpener<EndingL19, EndingL19Pop> {
  public:
    static constexpr const char* kOpenEvent = "EndingL19";
    void OpenEnding() { Open(); }
};

}  // namespace Brinmor4
