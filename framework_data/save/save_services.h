#pragma once
// Registers the save services with the service locator: the store manager
// (Visitor::SaveData()) and the user settings (Visitor::UserData()), both
// made on first use. The game's start-up calls this once (through
// Brinmor4::RegisterGameServices); tests that reset the locator call it
// again.

namespace VyrGame {

void RegisterSaveServices();

}  // namespace VyrGame
