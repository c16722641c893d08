#pragma once
// The framework's event vocabulary. Each name equals its constant's name
// ("APPLICATION_Quit" is written that way).

#include <array>
#include <string_view>

namespace VyrGame {

struct EventName {
    // Tasks and loaders; UI motions; sound tracks (with the track).
    static constexpr std::string_view COMPLETE = "COMPLETE";
    // Tasks and loaders, with the reason text.
    static constexpr std::string_view FAIL = "FAIL";
    // Tasks and loaders, with a float from 0 to 1.
    static constexpr std::string_view PROGRESS = "PROGRESS";
    // Sound tracks, with the track.
    static constexpr std::string_view START = "START";
    static constexpr std::string_view STOP = "STOP";
    // View, window and localization managers.
    static constexpr std::string_view CHANGED = "CHANGED";
    // Logic objects: template loaded, bound, shown, hidden, destroyed.
    static constexpr std::string_view UI_LOAD_COMPLETE = "UI_LOAD_COMPLETE";
    static constexpr std::string_view UI_CREATE_COMPLETE = "UI_CREATE_COMPLETE";
    static constexpr std::string_view UI_ACTIVATE = "UI_ACTIVATE";
    static constexpr std::string_view UI_DEACTIVATE = "UI_DEACTIVATE";
    static constexpr std::string_view UI_DESTROY = "UI_DESTROY";
    // The dimming backdrop, when tapped.
    static constexpr std::string_view CLICK_MODAL = "CLICK_MODAL";
    // Screens and views.
    static constexpr std::string_view SHOW = "SHOW";
    static constexpr std::string_view SHOWED = "SHOWED";
    static constexpr std::string_view CLOSE = "CLOSE";
    static constexpr std::string_view CLOSED = "CLOSED";
    // Pooled components when returned, with the component.
    static constexpr std::string_view RECYCLE = "RECYCLE";
    // The application centre.
    static constexpr std::string_view GAME_PAUSE = "GAME_PAUSE";
    static constexpr std::string_view GAME_RESUME = "GAME_RESUME";
    static constexpr std::string_view APPLICATION_PAUSE = "APPLICATION_PAUSE";
    static constexpr std::string_view APPLICATION_RESUME = "APPLICATION_RESUME";
    static constexpr std::string_view APPLICATION_FOCUS = "APPLICATION_FOCUS";
    static constexpr std::string_view APPLICATION_LOST_FOCUS = "APPLICATION_LOST_FOCUS";
    static constexpr std::string_view APPLICATION_Quit = "APPLICATION_Quit";
    static constexpr std::string_view LOW_MEMORY = "LOW_MEMORY";
    // User settings.
    static constexpr std::string_view SOUND_VOLUME_CHANGED = "SOUND_VOLUME_CHANGED";
    static constexpr std::string_view MUSIC_VOLUME_CHANGED = "MUSIC_VOLUME_CHANGED";

    static constexpr std::array<std::string_view, 27> All = {
        COMPLETE,
        FAIL,
        PROGRESS,
        START,
        STOP,
        CHANGED,
        UI_LOAD_COMPLETE,
        UI_CREATE_COMPLETE,
        UI_ACTIVATE,
        UI_DEACTIVATE,
        UI_DESTROY,
        CLICK_MODAL,
        SHOW,
        SHOWED,
        CLOSE,
        CLOSED,
        RECYCLE,
        GAME_PAUSE,
        GAME_RESUME,
        APPLICATION_PAUSE,
        APPLICATION_RESUME,
        APPLICATION_FOCUS,
        APPLICATION_LOST_FOCUS,
        APPLICATION_Quit,
        LOW_MEMORY,
        SOUND_VOLUME_CHANGED,
        MUSIC_VOLUME_CHANGED,
    };
};

}  // namespace VyrGame
