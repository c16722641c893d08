/*
 * Drives the second ending's credits from groups found in the view's template. Init looks the
 * groups up and subscribes, so it must run before the event is posted. The event handler pairs the
 * groups with hold times and hands them to the shared titles routine on the driver. That routine
 * calls back into OnComplete, which stores the mark and leaves for the menu.
 */
#include "game/endings/ending_bar.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/ui/reference_collector.h"
#include "game/endings/ending_labels.h"
#include "game/endings/ending_titles.h"
#include "game/event_const.h"

namespace Brinmor4 {

void EndingBar::Init() {
    if (_initialized) return;
    _initialized = true;
    auto* collector = sceneObject().GetComponent<VyrGame::ReferenceCollector>();
    SetEndingLabelKeys(collector, EndingLabels::Credits(), "EndingBar");
    _canvasGroup = sceneObject().GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) engine::Log::Error("EndingBar: no canvas group of its own", "EndingBar");
    titleGroup = FindEndingGroup(collector, "titleGroup", "EndingBar");
    titleGroup2 = FindEndingGroup(collector, "titleGroup2", "EndingBar");
    titleGroup3 = FindEndingGroup(collector, "titleGroup3", "EndingBar");
    creditsGroup = FindEndingGroup(collector, "creditsGroup", "EndingBar");
    thanksGroup = FindEndingGroup(collector, "thanksGroup", "EndingBar");
    _listeners.Add(EventConst::OnEndingShow, VyrGame::EventHandle<>(this, &EndingBar::OnEndingShow));
}

void EndingBar::OnEndingShow() {
    if (_canvasGroup) _canvasGroup->SetAlpha(1.0f);
    engine::Ref<EndingBar> self(this);
    EndingTitles titles;
    // Each step also takes a 1.2 s fade-in: 5 * 1.2 + 2 + 2 + 11.4 + 10 + 7 = 38.4 s. The 3 s
    // closing hold and the 2 s cover make 43.4 s.
    titles.steps = {{titleGroup, 2.0f}, {titleGroup2, 2.0f}, {titleGroup3, 11.4f},
                    {creditsGroup, 10.0f}, {thanksGroup, 7.0f}};
    titles.closingHoldSeconds = kClosingHoldSeconds;
    // The routine runs on the driver and can outlast the bar, so it asks a Ref instead of using
    // this.
    titles.alive = [self] { return self.alive() && !self.destroyRequested(); };
    titles.onComplete = [self] {
        if (self) self->OnComplete();
    };
    VyrGame::Visitor::Driver()->StartOneRoutine(PlayEndingTitles(std::move(titles)));
}

void EndingBar::OnComplete() {
    FinishEnding(kClearMark);
}

void EndingBar::OnDestroyed() {
    _listeners.RemoveAll();
    VyrGame::BaseObject::OnDestroyed();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::EndingBar, "Brinmor4.EndingBar") {
    t.Base<VyrGame::BaseObject>();
}
