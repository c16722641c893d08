#pragma once
// GameScreen<Base>: what every game view and window adds to its framework
// base (VyrView or VyrWindow): buttons hooked by collector key, and game-wide
// handlers added through ListenGlobal that are removed when the screen object
// is destroyed.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/reference_collector.h"
#include "game/screens/global_listeners.h"
#include "game/screens/screen_buttons.h"

namespace Brinmor4 {

template <class Base>
class GameScreen : public Base {
  public:
    // The collector's button `btnName` with `onClick` hooked to it; null and
    // an error naming this screen's class when there is no such button.
    engine::Button* AddClickListener(const VyrGame::ReferenceCollector* collector, const std::string& btnName,
                                     std::function<void()> onClick) {
        const Base& self = *this;
        return AddScreenClickListener(engine::TypeNameOf(typeid(self)), collector, btnName, std::move(onClick));
    }

    // Handlers this screen holds on Visitor::EventCenter().
    std::size_t GlobalListenerCount() const { return _globalListeners.Count(); }

  protected:
    template <class... Args>
    void ListenGlobal(std::string_view name, VyrGame::EventHandle<Args...> handler) {
        _globalListeners.Add(name, std::move(handler));
    }
    // Drops the global handlers, then the base's destroy step.
    void OnDestroy() override {
        _globalListeners.RemoveAll();
        Base::OnDestroy();
    }

  private:
    GlobalListeners _globalListeners;
};

}  // namespace Brinmor4
