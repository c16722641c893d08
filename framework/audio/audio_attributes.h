#pragma once
// Editor markers for string fields that hold a catalogue audio id or a
// material key, so that the editor can offer a picker. No run-time effect.

namespace VyrGame {

struct AudioIdAttribute {};
struct AudioMaterialIdAttribute {};

}  // namespace VyrGame
