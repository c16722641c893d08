#pragma once
// The process-wide focus controller (VyrNavigationControl::Instance(), also
// Visitor::Navigation()): knows the one hovered navigation item and moves
// the hover to an item's neighbour in a direction. Every hover change
// unhovers and tells the old item first, raising OnNavigationChanged, then
// hovers and tells the new item, raising it again. Moves without a hovered
// item, or without a neighbour, change nothing.

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace VyrGame {

enum class VyrDirection { none = 0, left = 1, right = 2, up = 3, down = 4 };

class VyrNavigationItem;

class VyrNavigationControl {
  public:
    using NavigationChanged = engine::Delegate<>;

    static VyrNavigationControl* Instance();

    engine::DelegateList<> OnNavigationChanged;

    // Ignored for none or the hovered item.
    void SetHover(VyrNavigationItem* item);
    void CleanHover();
    bool IsHover(const VyrNavigationItem* item) const;
    VyrNavigationItem* CurrentHoverItem() const { return currentHoverItem.get(); }
    // Component T on the hovered item's object, or null.
    template <class T>
    T* GetHoverItem() const {
        VyrNavigationItem* item = CurrentHoverItem();
        return item != nullptr ? GetOn<T>(item) : nullptr;
    }

    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    // The first true flag, in this order, decides.
    void Move(bool left, bool right, bool up, bool down);
    void Move(VyrDirection dir);

    // When `item` is hovered: the hover is cleared and OnNavigationChanged
    // raised, without telling the item (used when the item goes away).
    void ExitItem(VyrNavigationItem* item);
    void NotifityNavigationChanged();

    // Forgets the hovered item, the listeners and the list of enabled items
    // (tests).
    static void Internal_Reset();

  private:
    template <class T>
    static T* GetOn(VyrNavigationItem* item);
    void Unhover();

    engine::Ref<VyrNavigationItem> currentHoverItem;
};

}  // namespace VyrGame

#include "framework/ui/vyr_navigation_item.h"

namespace VyrGame {

template <class T>
T* VyrNavigationControl::GetOn(VyrNavigationItem* item) {
    return item->sceneObject().GetComponent<T>();
}

}  // namespace VyrGame
