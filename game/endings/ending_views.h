#pragma once
// Installs the ending flow's openers (FlowScreens::showEndingOneView and
// showEndingView): each changes the current view to its ending view.

namespace Brinmor4 {

void RegisterEndingViews();

}  // namespace Brinmor4
