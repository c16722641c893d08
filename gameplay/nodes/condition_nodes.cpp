/*
 * Conditions that let a tree branch on game state: counters, props, unlocks, achievements, rounds,
 * animations and the clock. Most ask a service or save section in OnTick and turn the yes or no
 * into a status through From. None of them waits, so Running is never the answer they work out.
 * Where a service or the controller is looked up first, its absence is logged and counts as a
 * failure, which a tree cannot tell from a plain no.
 */
#include "gameplay/nodes/condition_nodes.h"

#include "engine/reflect/field_table.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/social/social_manager.h"
#include "game/game_controller.h"
#include "game/global_data.h"
#include "game/save/game_save_sections.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/nodes/counter_nodes.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

namespace {
TaskStatus From(bool value) { return value ? TaskStatus::Success : TaskStatus::Failure; }
}  // namespace

// Loads the stored number into count once, before the ticks compare it. If count is bound to a
// shared variable, as in a tree where a Counter uses the same one, that variable is overwritten
// too.
void IsCounterSatisfy::OnBegin() {
    if (savedValue.Value()) count.SetValue(Counter::StoredCount(saveKey.Value()));
}

// Reaching or passing the target is enough: with a target of 3, counts of 3 and 4 succeed and 2
// fails.
TaskStatus IsCounterSatisfy::OnTick() { return From(count.Value() >= target.Value()); }

TaskStatus IsGetProp::OnTick() {
    auto props = VyrGame::Visitor::PropMgr();
    if (!props) {
        engine::Log::Error("IsGetProp: the prop service is not available");
        return TaskStatus::Failure;
    }
    return From(props->HavePickedProp(propID));
}

TaskStatus IsGameUnlock::OnTick() {
    auto minigames = VyrGame::Visitor::MiniGame();
    if (!minigames) {
        engine::Log::Error("IsGameUnlock: the minigame service is not available");
        return TaskStatus::Failure;
    }
    return From(minigames->IsUnlock(miniGameID.Value()));
}

// Asks once at the start and keeps the answer in taskStatus, where the conditions around it ask in
// OnTick.
void IsAchievementUnlocked::OnActionStart() {
    auto social = VyrGame::Visitor::Social();
    if (!social) {
        engine::Log::Error("IsAchievementUnlocked: the achievement service is not available");
        // The return matters: without it the null service would be used just below.
        TaskFailure();
        return;
    }
    taskStatus = From(social->IsAchievementUnlocked(achievementID));
}

TaskStatus IsOnRound::OnTick() { return From(GlobalData::IsOnRound(round)); }

TaskStatus IsPlayFirstTime::OnTick() {
    if (!VyrGame::Visitor::GameController) {
        engine::Log::Error("IsPlayFirstTime: there is no game controller");
        return TaskStatus::Failure;
    }
    return From(VyrGame::Visitor::GameController->IsPlayFirstime());
}

// An entry under the id is enough; what is stored with it is not looked at.
TaskStatus IsPlayedAnim::OnTick() { return From(AnimSaveData::Instance().Contains(animID.Value())); }

// The match is exact, so a clock already past clockTime fails just like one that has not reached
// it.
TaskStatus IsGameClockCorrect::OnTick() { return From(Clock::CurrentTime() == clockTime); }

}  // namespace Brinmor4::Nodes

// Fields registered here can be set from tree data by these names, as in "target": 3. One left out
// keeps the default given by its class.
ENGINE_REFLECT(Brinmor4::Nodes::IsCounterSatisfy, "Brinmor4.Nodes.IsCounterSatisfy") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("count", &Brinmor4::Nodes::IsCounterSatisfy::count);
    t.Field("target", &Brinmor4::Nodes::IsCounterSatisfy::target);
    t.Field("savedValue", &Brinmor4::Nodes::IsCounterSatisfy::savedValue);
    t.Field("saveKey", &Brinmor4::Nodes::IsCounterSatisfy::saveKey);
}
ENGINE_REFLECT(Brinmor4::Nodes::IsGetProp, "Brinmor4.Nodes.IsGetProp") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("propID", &Brinmor4::Nodes::IsGetProp::propID);
}
ENGINE_REFLECT(Brinmor4::Nodes::IsGameUnlock, "Brinmor4.Nodes.IsGameUnlock") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("miniGameID", &Brinmor4::Nodes::IsGameUnlock::miniGameID);
}
// The only one here based on BaseTreeConditional, which supplies the OnActionStart hook and the
// status it sets.
ENGINE_REFLECT(Brinmor4::Nodes::IsAchievementUnlocked, "Brinmor4.Nodes.IsAchievementUnlocked") {
    t.Base<VyrGame::BaseTreeConditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("achievementID", &Brinmor4::Nodes::IsAchievementUnlocked::achievementID);
}
ENGINE_REFLECT(Brinmor4::Nodes::IsOnRound, "Brinmor4.Nodes.IsOnRound") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("round", &Brinmor4::Nodes::IsOnRound::round);
}
// No fields are registered, as the answer depends on the game controller alone.
ENGINE_REFLECT(Brinmor4::Nodes::IsPlayFirstTime, "Brinmor4.Nodes.IsPlayFirstTime") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
}
ENGINE_REFLECT(Brinmor4::Nodes::IsPlayedAnim, "Brinmor4.Nodes.IsPlayedAnim") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("animID", &Brinmor4::Nodes::IsPlayedAnim::animID);
}
ENGINE_REFLECT(Brinmor4::Nodes::IsGameClockCorrect, "Brinmor4.Nodes.IsGameClockCorrect") {
    t.Base<engine::bt::Conditional>();
    t.Category(engine::TypeCategory::Node);
    t.Field("clockTime", &Brinmor4::Nodes::IsGameClockCorrect::clockTime);
}
