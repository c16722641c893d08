#pragma once
// The base of every game view (title, menu, game, options, achievements,
// endings). A view adds its game-wide handlers through ListenGlobal; they
// are removed when the view object is destroyed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/vyr_view.h"
#include "game/screens/global_listeners.h"

namespace Brinmor4 {

class ViewBase : public VyrGame::VyrView {
  public:
    // The collector's button `btnName` with `onClick` hooked to it; null and
    // an error naming this view's class when there is no such button.
    engine::Button* AddClickListener(const VyrGame::ReferenceCollector* collector, const std::string& btnName,
                                     std::function<void()> onClick);

    // Handlers this view holds on Visitor::EventCenter().
    std::size_t GlobalListenerCount() const { return _globalListeners.Count(); }

  protected:
    template <class... Args>
    void ListenGlobal(std::string_view name, VyrGame::EventHandle<Args...> handler) {
        _globalListeners.Add(name, std::move(handler));
    }
    // Drops the global handlers, then the base's destroy step.
    void OnDestroy() override;

  private:
    GlobalListeners _globalListeners;
};

}  // namespace Brinmor4
