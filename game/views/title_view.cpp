/*
 * Connects showing the title view to the camera fade and the anti-addiction start, and the back
 * key to quitting; the fade and the quit are skipped when the object behind them is null.
 */
#include "game/views/title_view.h"

#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/logic_manager.h"
#include "game/game_controller.h"
#include "game/views/game_views.h"

namespace Brinmor4 {

using VyrGame::Visitor;

std::shared_ptr<TitleView> TitleView::Instance() {
    return Visitor::Logic->Singleton<TitleView>(kResource, false, nullptr);
}

void TitleView::OnShowed() {
    ViewBase::OnShowed();
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kUncoverTime);
    StartAntiAddictionOnce();
}

void TitleView::OnBack() {
    ViewBase::OnBack();
    if (Visitor::GameController) Visitor::GameController->Quit();
}

}  // namespace Brinmor4

