#pragma once
// How the endings store a round's clear mark ("ClearGameOne",
// "ClearGameTwo") as a minigame unlock. The switchboard lives in the gameplay
// layer, above this one, so it installs `tryUnlock` when the gameplay
// services are registered (MiniGameManager::InstallForEndings). Without it
// the mark is not stored and an error names it.

#include <functional>
#include <string>

#include "engine/log/log.h"

namespace Brinmor4 {

struct EndingClearMark {
    // The switchboard's TryUnlock: true when the mark was newly stored.
    static inline std::function<bool(const std::string&)> tryUnlock;

    static bool Record(const std::string& id) {
        if (!tryUnlock) {
            engine::Log::Error("EndingClearMark: no minigame switchboard to store \"" + id + "\"",
                               "EndingClearMark");
            return false;
        }
        return tryUnlock(id);
    }
};

}  // namespace Brinmor4
