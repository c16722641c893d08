#pragma once
// AudioSystemSetting: the audio settings asset "AudioSystemSetting": the
// catalogue rows, the material table and the housekeeping numbers of the
// track pools. Stored as a settings file:
//   {"type": "VyrGame.AudioSystemSetting",
//    "fields": {"gcFrameRate": 300, "maxSoundPool": 16, "maxMusicPool": 4,
//               "audioParams": [{"audioId": "click", "audioPath": "Sfx/click"}],
//               "audioMaterials": [{"matchAudioId": "hit", "materials": ["wood", "metal"]}]}}

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/audio_material_param.h"
#include "framework/audio/audio_param.h"

namespace VyrGame {

class AudioSystemSetting {
  public:
    int gcFrameRate = 300;
    int maxSoundPool = 16;
    int maxMusicPool = 4;
    std::vector<AudioParam> audioParams;
    std::vector<AudioMaterialParam> audioMaterials;

    // The loaded asset, cached for the process. While it is missing every
    // read tries the load again, logs "项目未设置AudioSystemSetting" and gives
    // none.
    static std::shared_ptr<AudioSystemSetting> Instance();
    // "帮助：请将音频文件放在" + "\"" + SoundFolderPath + "\"" + "目录下".
    static std::string HelpText();
    // Forgets the cached asset (tests).
    static void Internal_Reset();

  private:
    static inline std::shared_ptr<AudioSystemSetting> instance;
};

}  // namespace VyrGame
