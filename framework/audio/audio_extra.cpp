/*
 * Makes the key for both sides of a material lookup: table rows through ID and queries through
 * CombineId, so names in any order meet in one key.
 */
#include "framework/audio/audio_extra.h"

#include <algorithm>

#include "framework/audio/audio_material_param.h"

namespace VyrGame {

std::string AudioExtra::CombineId(const std::vector<std::string>* names) {
    if (names == nullptr) return "";
    // Repeats are kept: {"a", "a"} gives "a_a", not "a".
    std::vector<std::string> sorted = *names;
    std::sort(sorted.begin(), sorted.end());
    std::string key;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) key += '_';
        key += sorted[i];
    }
    return key;
}

std::string AudioMaterialParam::ID() const { return AudioExtra::CombineId(materials); }

}  // namespace VyrGame
