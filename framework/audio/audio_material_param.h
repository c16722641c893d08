#pragma once
// AudioMaterialParam: one row of the material table: a set of material names
// (in any order) and the audio id the combination plays.

#include <string>
#include <vector>

namespace VyrGame {

struct AudioMaterialParam {
    std::string matchAudioId;
    std::vector<std::string> materials;
    // The order-free key of `materials` (AudioExtra::CombineId).
    std::string ID() const;
};

}  // namespace VyrGame
