/*
 * Reads and writes the user's settings straight through the global settings store, which is looked
 * up again on each call, so a replaced store takes effect at once. With no store, getters give
 * their defaults and setters drop the value.
 */
#include "framework_data/save/user_data.h"

#include "framework/core/visitor.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/save_data_manager.h"

namespace VyrGame {

namespace {

std::shared_ptr<BaseSaveData> SettingsStore() {
    auto manager = Visitor::SaveData();
    return manager ? manager->Global() : nullptr;
}

}  // namespace

int UserData::LanguageId() const {
    auto store = SettingsStore();
    return store ? store->GetInt(kLanguageKey, -1) : -1;
}

void UserData::SetLanguageId(int value) {
    if (auto store = SettingsStore()) store->SetInt(kLanguageKey, value);
    LocalizationManager::Instance().ChangeLanguage(static_cast<VyrGame::LanguageId>(value));
}

float UserData::MusicVolume() const {
    auto store = SettingsStore();
    return store ? store->GetFloat(kMusicVolumeKey, 1.0f) : 1.0f;
}

void UserData::SetMusicVolume(float value) {
    if (auto store = SettingsStore()) store->SetFloat(kMusicVolumeKey, value);
    // Dispatched even when no store took the value; a listener that then calls MusicVolume() gets
    // 1, not the value just set.
    DispatchEvent(MUSIC_VOLUME_CHANGED);
}

float UserData::SoundVolume() const {
    auto store = SettingsStore();
    return store ? store->GetFloat(kSoundVolumeKey, 1.0f) : 1.0f;
}

void UserData::SetSoundVolume(float value) {
    if (auto store = SettingsStore()) store->SetFloat(kSoundVolumeKey, value);
    DispatchEvent(SOUND_VOLUME_CHANGED);
}

}  // namespace VyrGame
