#pragma once
// Keyed queues of callbacks that run one at a time: a callback gets an end
// callback to call when its work is over, and the next callback of the same
// key runs only then. Keys run independently. A queued empty callback is
// dropped without being called, and its key's queue then waits for the next
// AddAction.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace VyrGame {

class CheckActionList {
  public:
    using CheckActionEnd = std::function<void()>;
    using Action = std::function<void(CheckActionEnd)>;

    static void AddAction(const std::string& showitem, Action action);

    // Whether a callback of the key is running (tests, tools).
    static bool IsRunning(std::string_view showitem);
    static void Internal_Reset();

  private:
    struct CheckActionData {
        std::deque<Action> checkActions;
        bool running = false;
        // Identifies the running callback, so that a second call of an end
        // callback (or one of an earlier callback) changes nothing.
        unsigned long long runSerial = 0;
    };

    static void TryRun(const std::string& showitem);
    static std::map<std::string, CheckActionData, std::less<>>& Data();
};

}  // namespace VyrGame
