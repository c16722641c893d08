#pragma once
// Registers the game layer's services with the framework's service locator:
// the flow manager and the dialogue manager, which Visitor makes on first
// use, and the game's flows by full name ("Brinmor4.FlowMenu"). The app
// calls this once at start-up (gameplay's RegisterGameplayServices calls it
// too).

namespace Brinmor4 {

void RegisterGameServices();

}  // namespace Brinmor4
