#pragma once
// The user's settings (Visitor::UserData()), kept in the settings store
// (Visitor::SaveData()->Global()):
//
//   LanguageId   "Current_Language"  int (language number)  default -1 (none chosen)
//   MusicVolume  "MusicVolume"       float                  default 1
//   SoundVolume  "SoundVolume"       float                  default 1
//
// Every get reads the store (nothing is cached); values are not
// range-checked. Setting the language stores it and then switches the
// localization's current language in the same call, through the language
// changer the localization service registers at start-up
// (SetLanguageChanger; without one only the store changes). Setting a volume
// dispatches "MUSIC_VOLUME_CHANGED" or "SOUND_VOLUME_CHANGED" on this object,
// without argument, after the store holds the new value.

#include <functional>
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

    // Switches the current language to the given language number.
    using LanguageChanger = std::function<void(int)>;

    UserData() = default;

    // The step that SetLanguageId runs after storing the number; an empty
    // function removes it. Shared by every UserData.
    static void SetLanguageChanger(LanguageChanger changer);

    int LanguageId() const;
    void SetLanguageId(int value);
    float MusicVolume() const;
    void SetMusicVolume(float value);
    float SoundVolume() const;
    void SetSoundVolume(float value);

  private:
    static inline LanguageChanger languageChanger_;
};

}  // namespace VyrGame
