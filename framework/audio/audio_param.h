#pragma once
// AudioParam: one row of the audio catalogue (AudioSystemSetting.audioParams).

#include <string>
#include <vector>

namespace VyrGame {

struct AudioParam {
    // The key by which the game plays the row (exact, case-sensitive).
    std::string audioId;
    // A label for the editor; nothing reads it at run time.
    std::string name;
    float volumeFactor = 1.0f;
    float pitchFactor = 1.0f;
    // Resource path of the clip, relative to "Audios/".
    std::string audioPath;
    // Further paths; when not empty each play picks one of audioPath and
    // these at random.
    std::vector<std::string> randomAudios;
};

}  // namespace VyrGame
