#pragma once
// The puzzles' unlock switchboard (Visitor::MiniGame). It holds no state of
// its own: solved ids live in the minigame save section. Its operations join
// as the puzzles are built.

namespace Brinmor4 {

class MiniGameManager {
  public:
    MiniGameManager() = default;
};

}  // namespace Brinmor4
