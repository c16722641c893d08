#include "game/endings/ending_view.h"

#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

std::shared_ptr<EndingView> EndingView::Instance() {
    return VyrGame::Visitor::Logic->Singleton<EndingView>(kResource, false, nullptr);
}

void EndingView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    _endingBar = collector != nullptr ? collector->Get<EndingBar>("EndingBar") : nullptr;
    if (!_endingBar) {
        engine::Log::Error("EndingView: the template has no EndingBar", "EndingView");
        return;
    }
    _endingBar->Init();
}

void EndingView::OnShowed() {
    ViewBase::OnShowed();
    if (VyrGame::Visitor::CameraFade) VyrGame::Visitor::CameraFade->FadeOut(kUncoverSeconds);
}

void EndingView::ShowDialogue(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction) {
    (void)screenPos;
    (void)direction;
    engine::Log::Warning("EndingView: ending bubbles are not available; \"" + key + "\" is not shown", "EndingView");
}

}  // namespace Brinmor4
