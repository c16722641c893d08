/*
 * Passes ids from the tree data to the game's services, one request per tick of a node. Each
 * OnTick first looks its service up through Visitor and fails with a log line if there is none, so
 * the code below that test can use the service without checking again. The nodes keep no result
 * between runs; what was picked up or unlocked is left to the services.
 */
#include "gameplay/nodes/progress_nodes.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/social/social_manager.h"
#include "game/game_controller.h"
#include "game/utility/game_utility.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

TaskStatus PickUpProp::OnTick() {
    auto props = VyrGame::Visitor::PropMgr();
    if (!props) {
        engine::Log::Error("PickUpProp: the prop service is not available");
        return TaskStatus::Failure;
    }
    props->PickUpProp(propID);
    return TaskStatus::Success;
}

TaskStatus UnlockGame::OnTick() {
    auto minigames = VyrGame::Visitor::MiniGame();
    if (!minigames) {
        engine::Log::Error("UnlockGame: the minigame service is not available");
        return TaskStatus::Failure;
    }
    const std::string& id = miniGameID.Value();
    // An invalid id fails without a log line, unlike a missing service, and does not reach
    // TryUnlock.
    if (!GameUtility::IsValidGameID(id)) return TaskStatus::Failure;
    // The tree sees the result of this attempt, not whether the game is solved: a first run that
    // unlocks gives Success, a second run with the same id gives Failure.
    return minigames->TryUnlock(id) ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus UnlockAchievement::OnTick() {
    auto social = VyrGame::Visitor::Social();
    if (!social) {
        engine::Log::Error("UnlockAchievement: the achievement service is not available");
        return TaskStatus::Failure;
    }
    // Asking first avoids a second unlock request; Success therefore does not tell the tree
    // whether the achievement is new.
    if (!social->IsAchievementUnlocked(achievementID)) social->UnlockAchievement(achievementID);
    return TaskStatus::Success;
}

TaskStatus ShowTip::OnTick() {
    if (!VyrGame::Visitor::GameController) {
        engine::Log::Error("ShowTip: there is no game controller");
        return TaskStatus::Failure;
    }
    VyrGame::Visitor::GameController->ShowTip(key);
    return TaskStatus::Success;
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::PickUpProp, "Brinmor4.Nodes.PickUpProp") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("propID", &Brinmor4::Nodes::PickUpProp::propID);
}
ENGINE_REFLECT(Brinmor4::Nodes::UnlockGame, "Brinmor4.Nodes.UnlockGame") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("miniGameID", &Brinmor4::Nodes::UnlockGame::miniGameID);
}
ENGINE_REFLECT(Brinmor4::Nodes::UnlockAchievement, "Brinmor4.Nodes.UnlockAchievement") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("achievementID", &Brinmor4::Nodes::UnlockAchievement::achievementID);
}
ENGINE_REFLECT(Brinmor4::Nodes::ShowTip, "Brinmor4.Nodes.ShowTip") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("key", &Brinmor4::Nodes::ShowTip::key);
}
