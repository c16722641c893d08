#pragma once
// One queued line of a dialogue: where its bubble goes and whose stack of
// bubbles it joins. The dialogue row and the bubble direction join when the
// dialogue table and the bubble window are built.

#include <string>

namespace Brinmor4 {

struct Conversation {
    // Bubble corner in the root canvas's design units.
    float screenX = 0.0f;
    float screenY = 0.0f;
    // Bubbles are grouped by talker.
    std::string talker;
};

}  // namespace Brinmor4
