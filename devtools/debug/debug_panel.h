#pragma once
// DebugPanel: cheats for the buttons of a debug scene. SetRound1 and
// SetRound2 set the play-through round; UnlockAllLevel unlocks everything
// the debug unlock target names that is not unlocked yet, in order
// (devtools/debug/debug_unlocks.h), and logs how many.

#include "engine/core/component.h"

namespace Brinmor4 {

class DebugPanel : public engine::Component {
public:
    void SetRound1();
    void SetRound2();
    void UnlockAllLevel();
};

}  // namespace Brinmor4
