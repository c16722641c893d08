#pragma once
// Base of every object with local events ("COMPLETE", "FAIL", "SHOW", ...):
// a private EventCenter, posted with zero or one argument. The table is made
// with the dispatcher and never replaced; it dies with the dispatcher, so a
// subscription object (EventProcess) that outlives its dispatcher finds it
// gone and does nothing.

#include <cstddef>
#include <memory>
#include <string_view>

#include "framework/core/event_center.h"

namespace VyrGame {

template <class... T>
requires(sizeof...(T) <= 1) class EventProcess;

class EventDispatcher {
  public:
    EventDispatcher() : _eventCenter(std::make_shared<EventCenter>()) {}
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The table is held for the length of the post, so a handler may drop
    // the last owner of this dispatcher.
    void DispatchEvent(std::string_view name) {
        std::shared_ptr<EventCenter> center = _eventCenter;
        center->PostEvent(name);
    }
    template <class T>
    void DispatchEvent(std::string_view name, const T& value) {
        std::shared_ptr<EventCenter> center = _eventCenter;
        center->PostEvent(name, value);
    }

    template <class... T>
    requires(sizeof...(T) <= 1) void AddListener(std::string_view name, EventHandle<T...> handler) {
        _eventCenter->AddListener(name, std::move(handler));
    }
    template <class... T>
    requires(sizeof...(T) <= 1) void RemoveListener(std::string_view name, const EventHandle<T...>& handler) {
        _eventCenter->RemoveListener(name, handler);
    }

    void RemoveEvent(std::string_view name) { _eventCenter->RemoveEvent(name); }
    void RemoveAllEvent() { _eventCenter->RemoveAllEvent(); }

    // Number of handlers listening to the name (0 when none).
    std::size_t ListenerCount(std::string_view name) const { return _eventCenter->ListenerCount(name); }

  private:
    template <class... T>
    requires(sizeof...(T) <= 1) friend class EventProcess;

    std::shared_ptr<EventCenter> _eventCenter;
};

}  // namespace VyrGame
