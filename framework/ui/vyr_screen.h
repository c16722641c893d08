#pragma once
// The base of views and windows: a logic object whose bound object is a
// piece of UI, shown and closed only through its showing (View), which the
// view or window manager keeps for it.
//
// Screen events, on the screen's own dispatcher: "SHOW" with the show
// parameter (EventHandle<UIParamPtr>, may be null), "SHOWED", "CLOSE",
// "CLOSED" without argument. Each Internal_ call runs its hook first and
// posts its event after it; Internal_Closing also clears the owner first,
// so a screen whose closing has started has no owning showing.
//
// isCache (true): a closed screen is kept, hidden, for its next showing;
// false destroys it after it has closed.

#include <memory>
#include <string>

#include "framework/ui/iui_param.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {

class View;

class VyrScreen : public VyrComponent {
  public:
    // Free tag of the screen (read back through ViewManager::CurrentViewSpecialKey).
    std::string specialKey;
    bool isCache = true;

    // Owned by a showing that is open / whose show has completed.
    bool IsOpen() const;
    bool IsShowed() const;
    virtual bool IsCache() const { return isCache; }

    // --- for the managers and View ---
    void Internal_Init(const std::shared_ptr<View>& father);
    void Internal_Showing(const UIParamPtr& param);
    void Internal_Showed();
    void Internal_Closing();
    void Internal_Closed();
    void Internal_Back();

    // The showing that owns the screen now, or none.
    std::shared_ptr<View> Owner() const { return _owner.lock(); }

  protected:
    // Clears the owner.
    void OnDestroy() override;
    virtual void OnShowing(const UIParamPtr& param) { (void)param; }
    virtual void OnShowed() {}
    virtual void OnClosing() {}
    virtual void OnClosed() {}
    virtual void OnBack() {}

  private:
    friend class View;
    std::weak_ptr<View> _owner;
};

}  // namespace VyrGame
