#pragma once
// An item the focus navigation can hover. While enabled it is listed (in
// enabling order) for the searches of its group. Its neighbour in a
// direction is the explicit one when that is set, active and enabled;
// otherwise, when its constraint allows the direction (Vertical: up and
// down, Horizontal: left and right, None: all, Explicit: none), the nearest
// listed item of its group inside a 45-degree cone around the direction,
// measured in the item's local space with the cross axis weighted twice.
// On equal distances the item enabled later wins. Disabling the hovered
// item clears the hover without telling the item.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class VyrNavigationItem : public BaseObject {
  public:
    enum class Constraint { None = 0, Vertical = 1, Horizontal = 2, Explicit = 3 };
    using NavigationChanged = engine::Delegate<>;

    Constraint constraint = Constraint::Explicit;
    int group = 0;
    engine::Ref<VyrNavigationItem> left;
    engine::Ref<VyrNavigationItem> right;
    engine::Ref<VyrNavigationItem> up;
    engine::Ref<VyrNavigationItem> down;
    // Raised when this item's hover state changes.
    engine::DelegateList<> OnNavigationChanged;

    void HoverThis();
    bool IsHover() const;
    VyrNavigationItem* GetLeft();
    VyrNavigationItem* GetRight();
    VyrNavigationItem* GetUp();
    VyrNavigationItem* GetDown();

    // Exists, its object is active and the component enabled.
    static bool IsActive(const VyrNavigationItem* item);
    static engine::Vector3 GetCenter(const engine::SceneObject& go);
    // The listed (enabled) items of the group, in enabling order.
    static std::vector<VyrNavigationItem*> GetList(int group);

    // The controller tells the item: raises OnNavigationChanged, then runs
    // OnHoverChangedHandle(true).
    void Internal_HoverStateChanged();
    // Empties the list of enabled items (tests, with a new world).
    static void Internal_ClearList() { List().clear(); }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // justNow: true right after a hover change, false for a refresh.
    virtual void OnHoverChangedHandle(bool justNow) { (void)justNow; }

  private:
    VyrNavigationItem* Neighbour(const engine::Ref<VyrNavigationItem>& explicitItem, bool horizontal,
                                 const engine::Vector3& localDir);
    VyrNavigationItem* Search(const engine::Vector3& localDir, float xWeight, float yWeight);

    static std::vector<engine::Ref<VyrNavigationItem>>& List();
};

}  // namespace VyrGame
