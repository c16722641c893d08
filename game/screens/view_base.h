#pragma once
// The base of every game view (title, menu, game, options, achievements,
// endings): a VyrView with the game screens' buttons and global handlers
// (game_screen.h).

#include "framework/ui/vyr_view.h"
#include "game/screens/game_screen.h"

namespace Brinmor4 {

class ViewBase : public GameScreen<VyrGame::VyrView> {};

}  // namespace Brinmor4
