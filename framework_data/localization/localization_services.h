#pragma once
// Registers the locator slots of localization (Visitor::Localization(),
// Visitor::RichTag()) and installs the primary text table as the tables'
// text source (LocalizedTextSource). The game calls it once at start-up,
// from Brinmor4::RegisterGameServices; tests that reset the locator call it
// again.

namespace VyrGame {

void RegisterLocalizationServices();

}  // namespace VyrGame
