#pragma once
// A full-screen view: one is current at a time (ViewManager). The game's
// views override OnBack for the back key.

#include "framework/ui/vyr_screen.h"

namespace VyrGame {

class VyrView : public VyrScreen {};

}  // namespace VyrGame
