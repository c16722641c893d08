/*
 * Plays the first ending's two title lines and then leaves for the menu. Initialising finds the
 * groups, sets the label texts and subscribes to the event; showing the view takes the camera
 * cover away. The event handler passes the groups and hold times to the shared titles routine,
 * whose completion comes back through OnComplete.
 */
#include "game/endings/ending_one_view.h"

#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "game/endings/ending_labels.h"
#include "game/endings/ending_titles.h"
#include "game/event_const.h"

namespace Brinmor4 {

std::shared_ptr<EndingOneView> EndingOneView::Instance() {
    return VyrGame::Visitor::Logic->Singleton<EndingOneView>(kResource, false, nullptr);
}

void EndingOneView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    titleGroup = FindEndingGroup(collector, "titleGroup", "EndingOneView");
    titleGroup2 = FindEndingGroup(collector, "titleGroup2", "EndingOneView");
    SetEndingLabelKeys(collector, EndingLabels::FirstEnding(), "EndingOneView");
    ListenGlobal(EventConst::OnEndingOneShow, VyrGame::EventHandle<>(this, &EndingOneView::OnEndingShow));
}

void EndingOneView::OnShowed() {
    ViewBase::OnShowed();
    if (VyrGame::Visitor::CameraFade) VyrGame::Visitor::CameraFade->FadeOut(kUncoverSeconds);
}

void EndingOneView::OnEndingShow() {
    // The routine's callbacks hold the view weakly, so a run in progress does not keep a closed
    // view in memory.
    std::weak_ptr<VyrGame::VyrLogic> weak = weak_from_this();
    EndingTitles titles;
    // With the 1.2 s fade-ins the steps take 1.2 + 2 + 1.2 + 4 = 8.4 s; the closing hold and the
    // cover add 2 s each, giving 12.4 s.
    titles.steps = {{titleGroup, kFirstHoldSeconds}, {titleGroup2, kSecondHoldSeconds}};
    titles.closingHoldSeconds = kClosingHoldSeconds;
    titles.alive = [weak] {
        auto self = weak.lock();
        return self != nullptr && !self->IsDistroyed();
    };
    titles.onComplete = [weak] {
        if (auto self = std::static_pointer_cast<EndingOneView>(weak.lock())) self->OnComplete();
    };
    VyrGame::Visitor::Driver()->StartOneRoutine(PlayEndingTitles(std::move(titles)));
}

void EndingOneView::OnComplete() {
    FinishEnding(kClearMark);
}

}  // namespace Brinmor4
