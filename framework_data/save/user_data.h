#pragma once
// The user's settings (Visitor::UserData()), kept in the settings store
// (Visitor::SaveData()->Global()):
//
//   LanguageId   "Current_Language"  int (language number)  default -1 (none chosen)
//   MusicVolume  "MusicVolume"       float                  default 1
//   SoundVolume  "SoundVolume"       float                  default 1
//
// Every get reads the store (nothing is cached); values are not
// range-checked. Setting the language switches the localization's current
// language in the same call; setting a volume dispatches
// "MUSIC_VOLUME_CHANGED" or "SOUND_VOLUME_CHANGED" on this object, without
// argument, after the store holds the new value.

#include <string_view>

#include "framework/core/event_dispatcher.h"

namespace VyrGame {

class UserData : public EventDispatcher {
  public:
    static constexpr std::string_view kLanguageKey = "Current_Language";
    static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
    static constexpr std::string_view kSoundVolumeKey = "SoundVolume";
    static constexpr std::string_view MUSIC_VOLUME_CHANGED = "MUSIC_VOLUME_CHANGED";
    static constexpr std::string_view SOUND_VOLUME_CHANGED = "SOUND_VOLUME_CHANGED";

    UserData() = default;

    int LanguageId() const;
    void SetLanguageId(int value);
    float MusicVolume() const;
    void SetMusicVolume(float value);
    float SoundVolume() const;
    void SetSoundVolume(float value);
};

}  // namespace VyrGame
