/*
 * Answers state questions from the owning View and turns its lifecycle calls into hooks and
 * events. The owner is held weakly, so a screen whose View is gone reports neither open nor
 * showed.
 */
#include "framework/ui/vyr_screen.h"

#include "framework/core/event_name.h"
#include "framework/ui/view.h"

namespace VyrGame {

bool VyrScreen::IsOpen() const {
    auto owner = _owner.lock();
    return owner && owner->IsOpen();
}

bool VyrScreen::IsShowed() const {
    auto owner = _owner.lock();
    return owner && owner->IsShowed();
}

void VyrScreen::Internal_Init(const std::shared_ptr<View>& father) {
    _owner = father;
}

void VyrScreen::Internal_Showing(const UIParamPtr& param) {
    OnShowing(param);
    DispatchEvent(EventName::SHOW, param);
}

void VyrScreen::Internal_Showed() {
    OnShowed();
    DispatchEvent(EventName::SHOWED);
}

void VyrScreen::Internal_Closing() {
    // OnClosing and CLOSE listeners therefore already see IsOpen() as false.
    _owner.reset();
    OnClosing();
    DispatchEvent(EventName::CLOSE);
}

void VyrScreen::Internal_Closed() {
    OnClosed();
    DispatchEvent(EventName::CLOSED);
}

void VyrScreen::Internal_Back() {
    // Back runs the hook alone; no event is posted.
    OnBack();
}

void VyrScreen::OnDestroy() {
    VyrComponent::OnDestroy();
    _owner.reset();
}

}  // namespace VyrGame
