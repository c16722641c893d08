#pragma once
// AudioRawGetter: the catalogue index, built once by the audio system from
// the settings' rows (shared, not copied). Lookups are hash probes; clips are
// loaded from the resources under "Audios/" at every play (no cache here, so
// that the pools' housekeeping can unload them).
//
// Init logs "Audio键值重复：<id>" and "AudioMaterial键值重复：<key>" for
// repeated keys; the first row stays in force.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/audio/audio_system_setting.h"

namespace engine {
class AudioClip;
}

namespace VyrGame {

class AudioRawGetter {
  public:
    AudioRawGetter() = default;
    // Indexes AudioSystemSetting::Instance(); when it is missing, an empty
    // catalogue with the default numbers.
    void Init();
    // Indexes the given settings (the audio system passes the loaded asset
    // or its stand-in).
    void Init(std::shared_ptr<AudioSystemSetting> setting);

    const std::shared_ptr<AudioSystemSetting>& AudioSetting() const { return setting_; }
    const AudioParam* GetAudioParam(std::string_view audioId) const;
    std::shared_ptr<engine::AudioClip> GetClipByAudioId(std::string_view audioId);
    static std::shared_ptr<engine::AudioClip> GetClipByResPath(std::string_view resPath);
    const AudioMaterialParam* GetAudioMaterial(const std::vector<std::string>& materials) const;
    std::string GetAudioIdByMaterials(const std::vector<std::string>& materials) const;

  private:
    std::shared_ptr<AudioSystemSetting> setting_;
    std::unordered_map<std::string, const AudioParam*> audioParamsDic;
    std::unordered_map<std::string, const AudioMaterialParam*> audioMaterialParams;
    std::vector<const std::string*> tempRandomList;
};

}  // namespace VyrGame
