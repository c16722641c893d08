#pragma once
// The pop-up of the first ending's title texts in the level-20 scene ("View/EndingL20Pop"), opened by EndingOneL20.

#include "game/endings/ending_labels.h"
#include "game/endings/ending_pop_up.h"

namespace Brinmor4 {

class EndingOneL20Pop : public EndingPopUp<EndingOneL20Pop> {
  public:
    static constexpr const char* kName = "EndingOneL20Pop";
    static constexpr const char* kResource = "View/EndingL20Pop";
    static const EndingLabels::List& Labels() { return EndingLabels::FirstEnding(); }
};

}  // namespace Brinmor4
