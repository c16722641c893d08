/*
 * Connects the ending flow to its views through two FlowScreens callbacks. The view instance is
 * requested when a callback runs, not at registration; without a view manager the callback does
 * nothing.
 */
#include "game/endings/ending_views.h"

#include "framework/core/visitor.h"
#include "framework/ui/view_manager.h"
#include "game/endings/ending_one_view.h"
#include "game/endings/ending_view.h"
#include "game/flow/flow_screens.h"

namespace Brinmor4 {

void RegisterEndingViews() {
    FlowScreens::showEndingOneView = [] {
        if (VyrGame::Visitor::View) VyrGame::Visitor::View->ChangeView(EndingOneView::Instance());
    };
    FlowScreens::showEndingView = [] {
        if (VyrGame::Visitor::View) VyrGame::Visitor::View->ChangeView(EndingView::Instance());
    };
}

}  // namespace Brinmor4
