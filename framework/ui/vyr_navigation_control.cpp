/*
 * Keeps one hovered item for the whole process and moves it between neighbours. Public moves end
 * in Move(VyrDirection), which asks the current item for a neighbour and passes it to SetHover;
 * the search itself belongs to the item. SetHover goes through Unhover first, so listeners see an
 * empty hover between the old item and the new one. State is always changed before anyone is told.
 */
#include "framework/ui/vyr_navigation_control.h"

#include "engine/core/guarded.h"

namespace VyrGame {

VyrNavigationControl* VyrNavigationControl::Instance() {
    // Made on first use and kept for the rest of the process.
    static VyrNavigationControl instance;
    return &instance;
}

// Clears the fields directly, so neither the hovered item nor the listeners are told.
void VyrNavigationControl::Internal_Reset() {
    VyrNavigationControl* instance = Instance();
    instance->currentHoverItem = nullptr;
    instance->OnNavigationChanged.Clear();
    VyrNavigationItem::Internal_ClearList();
}

bool VyrNavigationControl::IsHover(const VyrNavigationItem* item) const {
    // The null test comes first, so a null item doesn't count as hovered when nothing is.
    return item != nullptr && currentHoverItem && currentHoverItem.get() == item;
}

void VyrNavigationControl::Unhover() {
    VyrNavigationItem* old = currentHoverItem.get();
    // Cleared before the old item is told, so an IsHover query from its callback already answers
    // false.
    currentHoverItem = nullptr;
    if (old != nullptr) old->Internal_HoverStateChanged();
    // Raised even when nothing was hovered, so a first SetHover also notifies twice.
    NotifityNavigationChanged();
}

void VyrNavigationControl::SetHover(VyrNavigationItem* item) {
    if (item == nullptr || IsHover(item)) return;
    Unhover();
    currentHoverItem = engine::Ref<VyrNavigationItem>(item);
    item->Internal_HoverStateChanged();
    NotifityNavigationChanged();
}

void VyrNavigationControl::CleanHover() {
    Unhover();
}

void VyrNavigationControl::ExitItem(VyrNavigationItem* item) {
    if (!IsHover(item)) return;
    currentHoverItem = nullptr;
    NotifityNavigationChanged();
}

void VyrNavigationControl::NotifityNavigationChanged() {
    auto snapshot = OnNavigationChanged.Get();
    if (!snapshot) return;
    for (const auto& handler : *snapshot) engine::RunGuarded("VyrNavigationControl.OnNavigationChanged", [&] { handler(); });
}

void VyrNavigationControl::Move(VyrDirection dir) {
    VyrNavigationItem* item = CurrentHoverItem();
    if (item == nullptr) return;
    switch (dir) {
        // A missing neighbour comes back as null, which SetHover ignores, so the hover stays where
        // it is.
        case VyrDirection::left: SetHover(item->GetLeft()); break;
        case VyrDirection::right: SetHover(item->GetRight()); break;
        case VyrDirection::up: SetHover(item->GetUp()); break;
        case VyrDirection::down: SetHover(item->GetDown()); break;
        case VyrDirection::none: break;
    }
}

void VyrNavigationControl::MoveLeft() { Move(VyrDirection::left); }
void VyrNavigationControl::MoveRight() { Move(VyrDirection::right); }
void VyrNavigationControl::MoveUp() { Move(VyrDirection::up); }
void VyrNavigationControl::MoveDown() { Move(VyrDirection::down); }

void VyrNavigationControl::Move(bool left, bool right, bool up, bool down) {
    if (left) {
        MoveLeft();
    } else if (right) {
        MoveRight();
    } else if (up) {
        MoveUp();
    } else if (down) {
        MoveDown();
    }
}

}  // namespace VyrGame
