#pragma once
// Registers the gameplay layer's services with the framework's service
// locator (the prop and minigame managers, made on first use), after the game
// layer's own (RegisterGameServices). The app calls this once at start-up.

namespace Brinmor4 {

void RegisterGameplayServices();

}  // namespace Brinmor4
