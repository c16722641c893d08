#pragma once
// Registers the locator slots of the framework's utilities
// (Visitor::MainThread). The game calls it once at start-up, from
// Brinmor4::RegisterGameServices; tests that read the slot call it after
// the locator was reset.

namespace VyrGame {

void RegisterUtilServices();

}  // namespace VyrGame
