#pragma once
// Installs the title, menu and game views as the flows' screens
// (FlowScreens::showTitleView, showMenuView, showGameView). Called once by
// RegisterGameServices().

namespace Brinmor4 {

void RegisterGameViews();

// Starts the anti-addiction checks once per process, when the edition asks
// for them (VersionData::AntiMode()) and they have not been started yet
// (PlayerData::IsAddictionWarning()); shared by the title and menu views.
void StartAntiAddictionOnce();

// Destroys every cached screen that is not shown, 0.2 s of game time from
// now; the menu and game views run it each time they are shown.
void CleanScreenCacheSoon();

}  // namespace Brinmor4
