/*
 * Uncovers the advice view and starts the timed change to the logo flow. The handle of that wait
 * links showing and closing: closing the view stops the wait, so a view closed early cannot change
 * the flow afterwards.
 */
#include "game/china/anti_addiction_view.h"

#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/logic_manager.h"
#include "game/flow/game_flows.h"
#include "game/utility/delay_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

std::shared_ptr<AntiAddictionView> AntiAddictionView::Instance() {
    return Visitor::Logic->Singleton<AntiAddictionView>(kResource, false, nullptr);
}

void AntiAddictionView::OnShowed() {
    ViewBase::OnShowed();
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(0.2f);
    // A repeated showing starts the five seconds afresh instead of leaving two waits running.
    DelayUtility::Stop(handOver_);
    handOver_ = DelayUtility::Run(kAdviceSeconds, [] { Visitor::Flow()->Change<FlowLogo>(); });
}

void AntiAddictionView::OnClosed() {
    ViewBase::OnClosed();
    DelayUtility::Stop(handOver_);
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(0.2f);
}

}  // namespace Brinmor4
