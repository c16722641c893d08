#pragma once
// A parameterless static notification of the compliance layer: listeners are
// added with a key and removed by it; a raise runs the listeners present
// when it began.

#include <functional>
#include <map>

class AntiEvent {
  public:
    using Key = int;
    Key Add(std::function<void()> listener) {
        listeners_[++next_] = std::move(listener);
        return next_;
    }
    void Remove(Key key) { listeners_.erase(key); }
    void Raise() const {
        const auto copy = listeners_;
        for (const auto& [key, fn] : copy)
            if (fn) fn();
    }
    void Clear() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }

  private:
    std::map<Key, std::function<void()>> listeners_;
    Key next_ = 0;
};
