#pragma once
// How screens of this layer store a progress mark ("TalkToTheMan") as a
// minigame unlock. The switchboard lives in the gameplay layer, above this
// one, and installs `tryUnlock` when the gameplay services are registered
// (MiniGameManager::InstallForEndings). Without it the mark is not stored and
// an error names it.

#include <functional>
#include <string>

#include "engine/log/log.h"

namespace Brinmor4 {

struct ProgressMarks {
    // The switchboard's TryUnlock: true when the mark was newly stored.
    static inline std::function<bool(const std::string&)> tryUnlock;

    static bool Record(const std::string& id) {
        if (!tryUnlock) {
            engine::Log::Error("ProgressMarks: no minigame switchboard to store \"" + id + "\"", "ProgressMarks");
            return false;
        }
        return tryUnlock(id);
    }
};

}  // namespace Brinmor4
