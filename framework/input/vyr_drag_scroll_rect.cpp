/*
 * Relays drag events from an object to a scroll view while the component is allowed to forward.
 * Enabling caches the transform and, once the component has started, can run Find again, so a
 * reparented object picks up its new enclosing view. The four drag handlers then consult
 * CanForward for each event.
 */
#include "framework/input/vyr_drag_scroll_rect.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/scroll_rect.h"
#include "framework/tool/vyr_tool.h"

ENGINE_REFLECT(VyrGame::VyrDragScrollRect, "VyrGame.VyrDragScrollRect") {
    t.Base<VyrGame::BaseObject>();
    t.Field("scrollView", &VyrGame::VyrDragScrollRect::scrollView);
}

namespace VyrGame {

void VyrDragScrollRect::OnStart() {
    BaseObject::OnStart();
    mStarted = true;
    Find();
}

void VyrDragScrollRect::OnEnabled() {
    BaseObject::OnEnabled();
    mTrans = transform();
    // Before OnStart the search waits; OnDisabled clears mScroll, so a later enable searches
    // again.
    if (mStarted && (mAutoFind || !mScroll)) Find();
}

void VyrDragScrollRect::OnDisabled() {
    BaseObject::OnDisabled();
    mScroll = nullptr;
}

// A view set by hand is kept unless it is the one the search finds; from then on it counts as
// auto-found and follows later searches, even to null.
void VyrDragScrollRect::Find() {
    engine::ScrollRect* found = mTrans ? VyrTool::FindInParents<engine::ScrollRect>(mTrans.get()) : nullptr;
    if (!scrollView || (mAutoFind && found != scrollView.get())) {
        scrollView = found;
        mAutoFind = true;
    } else if (scrollView.get() == found) {
        mAutoFind = true;
    }
    mScroll = scrollView;
}

bool VyrDragScrollRect::CanForward() const {
    return scrollView && enabled() && sceneObject().activeInHierarchy();
}

void VyrDragScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    if (CanForward()) scrollView->HandleBeginDrag(e);
}

void VyrDragScrollRect::OnDrag(engine::PointerEventData& e) {
    if (CanForward()) scrollView->HandleDrag(e);
}

void VyrDragScrollRect::OnEndDrag(engine::PointerEventData& e) {
    if (CanForward()) scrollView->HandleEndDrag(e);
}

void VyrDragScrollRect::OnInitializePotentialDrag(engine::PointerEventData& e) {
    if (CanForward()) scrollView->HandleInitializePotentialDrag(e);
}

}  // namespace VyrGame
