#pragma once
// What the debug panel's "unlock everything" goes through: a small target
// that names what can be unlocked, in order, says what already is, and
// unlocks one name. UnlockAll walks the names and unlocks each one the
// target does not count as unlocked yet, in order.
//
// The game's level map is meant to be the target (levels by the scene
// enumeration, entered as first entries); until it is there the stand-in
// PuzzleUnlockTarget unlocks every puzzle id of the project (ids/EMiniGame,
// "None" left out) through the unlock switchboard Visitor::MiniGame(), which
// stores each id as solved and posts "OnMiniGameUnlock".

#include <memory>
#include <string>
#include <vector>

namespace Brinmor4 {

class DebugUnlockTarget {
  public:
    virtual ~DebugUnlockTarget() = default;

    virtual std::vector<std::string> Names() = 0;
    virtual bool IsUnlocked(const std::string& name) = 0;
    virtual void Unlock(const std::string& name) = 0;

    // The target in use: the one set last, else the stand-in.
    static DebugUnlockTarget& Current();
    // Null goes back to the stand-in.
    static void Set(std::shared_ptr<DebugUnlockTarget> target);
};

class PuzzleUnlockTarget : public DebugUnlockTarget {
  public:
    static constexpr const char* kIdList = "ids/EMiniGame";

    // The ids of the list, one a line, without "None" and empty lines; none
    // (with an error) when the list cannot be read.
    std::vector<std::string> Names() override;
    // False without the switchboard.
    bool IsUnlocked(const std::string& name) override;
    void Unlock(const std::string& name) override;
};

// The names unlocked, in order.
std::vector<std::string> UnlockAll(DebugUnlockTarget& target);

}  // namespace Brinmor4
