/*
 * Walks a target's names and unlocks those still locked. One slot holds the target in use; while
 * it is empty, Current falls back to a static puzzle target, which reads its ids from a text asset
 * and asks the mini-game visitor about each.
 */
#include "devtools/debug/debug_unlocks.h"

#include <sstream>

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "framework/core/visitor.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4 {

namespace {

std::shared_ptr<DebugUnlockTarget>& Slot() {
    static std::shared_ptr<DebugUnlockTarget> target;
    return target;
}

}  // namespace

DebugUnlockTarget& DebugUnlockTarget::Current() {
    static PuzzleUnlockTarget standIn;
    const auto& set = Slot();
    // The reference stays good only while the slot or another owner keeps the target, so fetch it
    // anew after Set.
    return set ? *set : standIn;
}

void DebugUnlockTarget::Set(std::shared_ptr<DebugUnlockTarget> target) { Slot() = std::move(target); }

std::vector<std::string> PuzzleUnlockTarget::Names() {
    auto list = engine::Resources::Load<engine::TextAsset>(kIdList);
    if (!list) {
        engine::Log::Error(std::string("Debug unlocks: the id list ") + kIdList + " cannot be read");
        return {};
    }
    std::vector<std::string> names;
    std::istringstream lines(list->text());
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes only the "\n"; with "\r\n" line ends "None\r" would otherwise slip past
        // the test below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line == "None") continue;
        names.push_back(line);
    }
    return names;
}

bool PuzzleUnlockTarget::IsUnlocked(const std::string& name) {
    auto games = VyrGame::Visitor::MiniGame();
    return games && games->IsUnlock(name);
}

void PuzzleUnlockTarget::Unlock(const std::string& name) {
    if (auto games = VyrGame::Visitor::MiniGame()) games->Unlock(name);
}

std::vector<std::string> UnlockAll(DebugUnlockTarget& target) {
    std::vector<std::string> unlocked;
    for (const std::string& name : target.Names()) {
        // Asked just before each unlock, so a repeated name is skipped once the target counts it
        // as unlocked.
        if (target.IsUnlocked(name)) continue;
        target.Unlock(name);
        unlocked.push_back(name);
    }
    return unlocked;
}

}  // namespace Brinmor4
