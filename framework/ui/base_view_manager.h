#pragma once
// The common base of the view and window managers: one showing (View) per
// screen object, made on the screen's first show request and kept until
// CleanView or CleanCache drops it. Both managers drop their closed, cached
// screens on the application centre's "LOW_MEMORY".

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/event_dispatcher.h"
#include "framework/ui/view.h"
#include "framework/ui/vyr_screen.h"

namespace VyrGame {

class GameCenter;

class BaseViewManager : public EventDispatcher {
  public:
    // Subscribes to "LOW_MEMORY" on Visitor::GameCenter.
    BaseViewManager();
    ~BaseViewManager() override;

    // Destroys the screen's showing with its screen and forgets it.
    void CleanView(const std::shared_ptr<VyrScreen>& ui);
    // Destroys every cached showing that is not open (closed cached screens,
    // showings emptied when an uncached screen closed, showings still waiting
    // for their template), except the ones this manager still shows (see
    // IsInUse).
    void CleanCache();

    // The cached showing of a screen, or none.
    std::shared_ptr<View> FindView(const std::shared_ptr<VyrScreen>& ui) const;
    std::size_t CachedViewCount() const { return _cacheViews.size(); }

  protected:
    // The cached showing of `ui`, or a new one stored for it; either way the
    // screen is bound to it again (its owner is set).
    std::shared_ptr<View> GetOrCreateView(const std::shared_ptr<VyrScreen>& ui);
    // A showing the manager still holds on display (the current view, an
    // entry of the open list): CleanCache keeps it even while it waits for
    // its template.
    virtual bool IsInUse(const std::shared_ptr<View>& view) const {
        (void)view;
        return false;
    }

  private:
    void OnLowMemory() { CleanCache(); }

    std::vector<std::pair<std::shared_ptr<VyrScreen>, std::shared_ptr<View>>> _cacheViews;
    std::weak_ptr<GameCenter> gameCenter_;
};

}  // namespace VyrGame
