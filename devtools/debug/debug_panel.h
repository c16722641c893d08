#pragma once
// DebugPanel: cheats for the buttons of a debug scene. SetRound1 and
// SetRound2 set the play-through round.

#include "engine/core/component.h"

namespace Brinmor4 {

class DebugPanel : public engine::Component {
public:
    void SetRound1();
    void SetRound2();
};

}  // namespace Brinmor4
