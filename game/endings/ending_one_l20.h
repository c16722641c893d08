#pragma once
// The level-20 ending scene's component: "EndingOneL20" shows the EndingOneL20Pop pop-up
// (EndingOneL20::OpenEndingOne), "PopUpClosed" hides it once this component has opened it.

#include "game/endings/ending_one_l20_pop.h"
#include "game/endings/ending_pop_up_opener.h"

namespace Brinmor4 {

class EndingOneL20 : public EndingPopUpOpener<EndingOneL20, EndingOneL20Pop> {
  public:
    static constexpr const char* kOpenEvent = "EndingOneL20";
    void OpenEndingOne() { Open(); }
};

}  // namespace Brinmor4
