#pragma once
// One queued line of a dialogue: its table row, where its bubble goes (the
// bubble corner in the root canvas's design units), which corner of the
// bubble sits on that point, and whose stack of bubbles it joins.

#include <memory>
#include <string>

#include "framework_data/config/dialogue_cfg.h"

namespace Brinmor4 {

// The corner of a bubble at which its arrow sits and which is placed on the
// point.
enum class ETalkerDirection { LeftBottom = 0, RightBottom = 1, LeftTop = 2, RightTop = 3 };

struct Conversation {
    VyrGame::DialogueVO dialogueVo;
    float screenX = 0.0f;
    float screenY = 0.0f;
    ETalkerDirection direction = ETalkerDirection::LeftBottom;
    // Bubbles are grouped by talker.
    std::string talker;
};

}  // namespace Brinmor4
