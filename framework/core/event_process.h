#pragma once
// A subscription to one event of one dispatcher, without argument
// (EventProcess<>) or with one typed argument (EventProcess<T>).
//
// The subscription keeps itself alive while it is subscribed, so a caller may
// make one and drop the returned pointer:
//   EventProcess<>::Create(*loader, EventName::COMPLETE, EventHandle<>(this, &X::OnLoaded), true);
// With autoDispose set it unsubscribes before its callback runs, so it
// delivers exactly once even when the callback posts the same event again.
// Destroy() unsubscribes early; a second Destroy does nothing. When the
// dispatcher dies first, the subscription goes with it.

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/event_dispatcher.h"

namespace VyrGame {

template <class... T>
requires(sizeof...(T) <= 1) class EventProcess : public std::enable_shared_from_this<EventProcess<T...>> {
  public:
    using Callback = EventHandle<T...>;

    static std::shared_ptr<EventProcess> Create(EventDispatcher& dispatcher, std::string_view eventName,
                                                Callback callback, bool autoDispose) {
        std::shared_ptr<EventProcess> process(
            new EventProcess(dispatcher, std::string(eventName), std::move(callback), autoDispose));
        process->Subscribe(dispatcher);
        return process;
    }

    EventProcess(const EventProcess&) = delete;
    EventProcess& operator=(const EventProcess&) = delete;

    // Unsubscribes; nothing when already destroyed.
    void Destroy() {
        if (!subscribed_) return;
        auto self = this->shared_from_this();  // the removal may drop the last other owner
        subscribed_ = false;
        // Equal to the subscribed handler (same object, same method), but not owning.
        if (auto center = _dispatcher.lock())
            center->RemoveListener(_eventName, Callback(this, &EventProcess::Deliver));
        _dispatcher.reset();
        _callback = nullptr;
    }

    // True until Destroy (or an auto-disposing delivery).
    bool IsSubscribed() const { return subscribed_ && !_dispatcher.expired(); }
    const std::string& EventName() const { return _eventName; }
    bool AutoDispose() const { return _autoDispose; }

  private:
    EventProcess(EventDispatcher& dispatcher, std::string eventName, Callback callback, bool autoDispose)
        : _dispatcher(dispatcher._eventCenter),
          _eventName(std::move(eventName)),
          _callback(std::move(callback)),
          _autoDispose(autoDispose) {}

    void Subscribe(EventDispatcher& dispatcher) {
        subscribed_ = true;
        // The subscribed handler owns this object, so it lives while subscribed.
        dispatcher._eventCenter->AddListener(_eventName,
                                             Callback(this->shared_from_this(), &EventProcess::Deliver));
    }

    void Deliver(const T&... value) {
        Callback callback = _callback;  // read first: Destroy clears it
        if (_autoDispose) Destroy();
        callback(value...);
    }

    std::weak_ptr<EventCenter> _dispatcher;
    std::string _eventName;
    Callback _callback;
    bool _autoDispose;
    bool subscribed_ = false;
};

}  // namespace VyrGame
