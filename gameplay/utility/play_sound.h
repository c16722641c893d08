#pragma once
// Plays a sound of the audio catalogue once, on a pooled track; nothing
// without the audio system (unknown ids are reported by the sound manager).

#include <string_view>

#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

inline void PlaySound(std::string_view audioId) {
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Sound().Play(audioId, false, "");
}

}  // namespace Brinmor4
