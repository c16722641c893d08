/*
 * Passes unlock requests to the minigame save section and announces them on the global event
 * centre. Callers that must not repeat an unlock go through TryUnlock.
 */
#include "gameplay/minigames/mini_game_manager.h"

#include <memory>

#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/endings/ending_clear_mark.h"
#include "game/save/progress_marks.h"
#include "game/event_const.h"
#include "game/save/game_save_sections.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {

bool MiniGameManager::IsUnlock(const std::string& id) const {
    return MiniGameSaveData::Instance().IsUnlock(id);
}

bool MiniGameManager::TryUnlock(const std::string& id) {
    if (!GameUtility::IsValidGameID(id) || IsUnlock(id)) return false;
    Unlock(id);
    return true;
}

void MiniGameManager::Unlock(const std::string& id) {
    // Stored before posting, so a listener that asks IsUnlock already gets true.
    MiniGameSaveData::Instance().Unlock(id);
    VyrGame::Visitor::EventCenter().PostEvent(EventConst::OnMiniGameUnlock, id);
}

void MiniGameManager::InstallForEndings() {
    EndingClearMark::tryUnlock = [](const std::string& id) {
        // Looked up on each call rather than captured; with no manager registered the mark is
        // refused with false.
        std::shared_ptr<MiniGameManager> manager = VyrGame::Visitor::MiniGame();
        return manager != nullptr && manager->TryUnlock(id);
    };
    ProgressMarks::tryUnlock = EndingClearMark::tryUnlock;
}

}  // namespace Brinmor4
