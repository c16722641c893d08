#pragma once
// The base of every game window (confirmation, information, tip banner,
// dialogue, achievement pop-up, map): a VyrWindow with the game screens'
// buttons and global handlers (game/screens/game_screen.h).

#include "framework/ui/vyr_window.h"
#include "game/screens/game_screen.h"

namespace Brinmor4 {

class WindowBase : public GameScreen<VyrGame::VyrWindow> {};

}  // namespace Brinmor4
