#pragma once
// The game's unlock switchboard (Visitor::MiniGame). It holds no state of its
// own: solved ids live in the minigame save section ("MiniGame_Savedata").
// Puzzles, prop uses, triggers, tree nodes, the endings and the options screen
// all record their marks here.
//
//   IsUnlock(id)   true when the section holds the id as solved.
//   TryUnlock(id)  false, storing and posting nothing, for an invalid id
//                  ("None" or empty) or an id already solved; otherwise
//                  Unlock(id) and true.
//   Unlock(id)     stores the id as solved (the section becomes dirty), then
//                  posts "OnMiniGameUnlock" with the id on the global event
//                  centre; it posts on every call, solved or not.

#include <string>

namespace Brinmor4 {

class MiniGameManager {
  public:
    MiniGameManager() = default;

    bool IsUnlock(const std::string& id) const;
    bool TryUnlock(const std::string& id);
    void Unlock(const std::string& id);

    // Lets the game layer's endings and screens record their marks
    // (EndingClearMark, ProgressMarks) through the switchboard reached as
    // Visitor::MiniGame() (called once by the gameplay services' registration).
    static void InstallForEndings();
};

}  // namespace Brinmor4
