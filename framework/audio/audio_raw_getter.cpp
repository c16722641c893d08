/*
 * Indexes the settings' sound and material rows by key and resolves requests against them. The
 * maps hold pointers into the rows that setting_ owns, so lookups find nothing before Init, and
 * rows must not be added, removed or reordered until the next Init. A clip request goes from id to
 * row, to one path, to the resource loader; a material request goes from names to sorted key to
 * audio id.
 */
#include "framework/audio/audio_raw_getter.h"

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/res/resources.h"
#include "framework/audio/audio_extra.h"
#include "framework/audio/audio_system.h"

namespace VyrGame {

void AudioRawGetter::Init() {
    auto setting = AudioSystemSetting::Instance();
    Init(setting ? setting : std::make_shared<AudioSystemSetting>());
}

void AudioRawGetter::Init(std::shared_ptr<AudioSystemSetting> setting) {
    setting_ = setting ? std::move(setting) : std::make_shared<AudioSystemSetting>();
    // The old entries point into the previous settings' rows, which the assignment above may have
    // freed.
    audioParamsDic.clear();
    audioMaterialParams.clear();
    for (const AudioParam& row : setting_->audioParams) {
        // emplace leaves an existing entry untouched, so a repeat cannot replace the first row.
        if (!audioParamsDic.emplace(row.audioId, &row).second)
            engine::Log::Error("Audio键值重复：" + row.audioId);
    }
    for (const AudioMaterialParam& row : setting_->audioMaterials) {
        const std::string key = row.ID();
        if (!audioMaterialParams.emplace(key, &row).second) engine::Log::Error("AudioMaterial键值重复：" + key);
    }
}

const AudioParam* AudioRawGetter::GetAudioParam(std::string_view audioId) const {
    auto it = audioParamsDic.find(std::string(audioId));
    return it == audioParamsDic.end() ? nullptr : it->second;
}

std::shared_ptr<engine::AudioClip> AudioRawGetter::GetClipByAudioId(std::string_view audioId) {
    const AudioParam* row = GetAudioParam(audioId);
    if (row == nullptr) return nullptr;
    const std::string* path = &row->audioPath;
    if (!row->randomAudios.empty()) {
        tempRandomList.clear();
        // audioPath takes part in the draw as index 0: with two alternatives the list holds three
        // paths.
        tempRandomList.push_back(&row->audioPath);
        for (const auto& p : row->randomAudios) tempRandomList.push_back(&p);
        path = tempRandomList[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(tempRandomList.size())))];
    }
    return GetClipByResPath(std::string(AudioSystem::SoundResPath) + *path);
}

std::shared_ptr<engine::AudioClip> AudioRawGetter::GetClipByResPath(std::string_view resPath) {
    // This matters to direct callers, since a path built from a row already starts with the
    // "Audios/" prefix.
    if (resPath.empty()) return nullptr;
    return engine::Resources::Load<engine::AudioClip>(resPath);
}

const AudioMaterialParam* AudioRawGetter::GetAudioMaterial(const std::vector<std::string>& materials) const {
    auto it = audioMaterialParams.find(AudioExtra::CombineId(materials));
    return it == audioMaterialParams.end() ? nullptr : it->second;
}

// An unknown combination and a row with an empty matchAudioId both give "", so a caller cannot
// tell them apart.
std::string AudioRawGetter::GetAudioIdByMaterials(const std::vector<std::string>& materials) const {
    const AudioMaterialParam* row = GetAudioMaterial(materials);
    return row ? row->matchAudioId : "";
}

}  // namespace VyrGame
