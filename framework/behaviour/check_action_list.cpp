/*
 * Runs the front callback of a key's queue when the key is idle: AddAction queues and tries, and
 * an accepted end callback clears the running flag and tries again.
 */
#include "framework/behaviour/check_action_list.h"

namespace VyrGame {

std::map<std::string, CheckActionList::CheckActionData, std::less<>>& CheckActionList::Data() {
    static std::map<std::string, CheckActionData, std::less<>> actionList;
    return actionList;
}

void CheckActionList::AddAction(const std::string& showitem, Action action) {
    Data()[showitem].checkActions.push_back(std::move(action));
    TryRun(showitem);
}

void CheckActionList::TryRun(const std::string& showitem) {
    CheckActionData& data = Data()[showitem];
    if (data.running || data.checkActions.empty()) return;
    Action action = std::move(data.checkActions.front());
    data.checkActions.pop_front();
    if (!action) return;
    // Set before the call, because an action may end at once and so re-enter TryRun.
    data.running = true;
    unsigned long long serial = ++data.runSerial;
    action([showitem, serial] {
        CheckActionData& d = Data()[showitem];
        // If the first action ran with serial 1 and the second has 2, a repeated end of the first
        // is ignored.
        if (!d.running || d.runSerial != serial) return;
        d.running = false;
        TryRun(showitem);
    });
}

bool CheckActionList::IsRunning(std::string_view showitem) {
    auto it = Data().find(showitem);
    return it != Data().end() && it->second.running;
}

void CheckActionList::Internal_Reset() {
    Data().clear();
}

}  // namespace VyrGame
