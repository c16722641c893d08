#pragma once
// A navigation item with press hooks and a look that refreshes itself: on
// its first frame and on every later enabling it runs
// OnHoverChangedHandle(false).

#include "framework/ui/vyr_navigation_item.h"

namespace VyrGame {

class BaseNavItem : public VyrNavigationItem {
  public:
    void PressDown() { OnPressDownHandle(); }
    void PressUp() { OnPressUpHandle(); }
    void UpdateHover() { OnHoverChangedHandle(false); }

  protected:
    void OnStart() override;
    void OnEnabled() override;
    virtual void OnPressDownHandle() {}
    virtual void OnPressUpHandle() {}
};

}  // namespace VyrGame
