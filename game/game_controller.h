#pragma once
// The game controller: saved-game and first-play tests, new game, continue,
// reset of progress, the title's data repair, tips and quitting. The game's
// launcher makes it and stores it in Visitor::GameController; its operations
// join as the game's flows and screens are built.

namespace Brinmor4 {

class GameController {
  public:
    GameController() = default;
};

}  // namespace Brinmor4
