/*
 * Ties the settings types to the names used in stored data and keeps one loaded copy of the
 * settings for the process. The three registrations let a settings file fill the rows, the
 * material table and the numbers, and Instance loads that file on first use and then hands out the
 * same object.
 */
#include "framework/audio/audio_system_setting.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "framework/audio/audio_system.h"

ENGINE_REFLECT(VyrGame::AudioParam, "VyrGame.AudioParam") {
    t.Field("audioId", &VyrGame::AudioParam::audioId);
    t.Field("name", &VyrGame::AudioParam::name);
    t.Field("volumeFactor", &VyrGame::AudioParam::volumeFactor);
    t.Field("pitchFactor", &VyrGame::AudioParam::pitchFactor);
    t.Field("audioPath", &VyrGame::AudioParam::audioPath);
    t.Field("randomAudios", &VyrGame::AudioParam::randomAudios);
}

ENGINE_REFLECT(VyrGame::AudioMaterialParam, "VyrGame.AudioMaterialParam") {
    t.Field("matchAudioId", &VyrGame::AudioMaterialParam::matchAudioId);
    t.Field("materials", &VyrGame::AudioMaterialParam::materials);
}

ENGINE_REFLECT(VyrGame::AudioSystemSetting, "VyrGame.AudioSystemSetting") {
    t.Category(engine::TypeCategory::Asset);
    t.Field("gcFrameRate", &VyrGame::AudioSystemSetting::gcFrameRate);
    t.Field("maxSoundPool", &VyrGame::AudioSystemSetting::maxSoundPool);
    t.Field("maxMusicPool", &VyrGame::AudioSystemSetting::maxMusicPool);
    t.Field("audioParams", &VyrGame::AudioSystemSetting::audioParams);
    t.Field("audioMaterials", &VyrGame::AudioSystemSetting::audioMaterials);
}

namespace VyrGame {

std::shared_ptr<AudioSystemSetting> AudioSystemSetting::Instance() {
    if (!instance) instance = engine::Resources::Load<AudioSystemSetting>("AudioSystemSetting");
    // This is reached on each call while the asset is missing, so code that asks in every frame
    // also logs in every frame.
    if (!instance) engine::Log::Error("项目未设置AudioSystemSetting");
    return instance;
}

std::string AudioSystemSetting::HelpText() {
    return std::string("帮助：请将音频文件放在") + "\"" + std::string(AudioSystem::SoundFolderPath) + "\"" + "目录下";
}

// Only the cached pointer is dropped: a caller that still holds the settings keeps the old object,
// while the next Instance call loads anew.
void AudioSystemSetting::Internal_Reset() { instance.reset(); }

}  // namespace VyrGame
