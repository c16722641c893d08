/*
 * Turns the back key and backdrop taps into a close request to the window's owner, and passes
 * depth reads and writes on to the base screen.
 */
#include "framework/ui/vyr_window.h"

#include "framework/ui/view.h"

namespace VyrGame {

void VyrWindow::Close(bool useEffect) {
    if (auto owner = Owner()) owner->Close(useEffect);
}

void VyrWindow::Internal_ClickModal() {
    OnClickModalHandle();
}

void VyrWindow::OnClickModalHandle() {
    if (CloseIfTouchOutside()) Close(true);
}

void VyrWindow::OnBack() {
    VyrScreen::OnBack();
    Close(true);
}

int VyrWindow::Depth() const {
    return UIDepth();
}

void VyrWindow::SetDepth(int depth) {
    SetUIDepth(depth);
}

}  // namespace VyrGame
