#pragma once
// The game-wide event handlers one screen has added to Visitor::EventCenter(),
// kept so that the screen can drop them all when it is destroyed. A cached
// screen that the view manager's CleanCache destroys is replaced by a new
// object on its next Instance; handlers left behind would act on the
// destroyed one.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/event_center.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

class GlobalListeners {
  public:
    GlobalListeners() = default;
    GlobalListeners(const GlobalListeners&) = delete;
    GlobalListeners& operator=(const GlobalListeners&) = delete;
    ~GlobalListeners() = default;

    // Adds `handler` under `name` on the global event centre and remembers it.
    template <class... Args>
    void Add(std::string_view name, VyrGame::EventHandle<Args...> handler) {
        VyrGame::Visitor::EventCenter().AddListener(name, handler);
        _removers.push_back([key = std::string(name), handler] {
            VyrGame::Visitor::EventCenter().RemoveListener(key, handler);
        });
    }

    // Removes every remembered handler (in the order they were added).
    void RemoveAll();

    std::size_t Count() const { return _removers.size(); }

  private:
    std::vector<std::function<void()>> _removers;
};

}  // namespace Brinmor4
