#pragma once
// The pop-up of the second ending's credits texts in the level-19 scene ("View/EndingL19Pop"), opened by EndingL19.

#include "game/endings/ending_labels.h"
#include "game/endings/ending_pop_up.h"

namespace Brinmor4 {

class EndingL19Pop : public EndingPopUp<EndingL19Pop> {
  public:
    static constexpr const char* kName = "EndingL19Pop";
    static constexpr const char* kResource = "View/EndingL19Pop";
    static const EndingLabels::List& Labels() { return EndingLabels::Credits(); }
};

}  // namespace Brinmor4
