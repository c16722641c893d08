#pragma once
// Lazily made single instance of a plain class, used as a base:
//   class GlobalData : public Singleton<GlobalData> { ... };
//   GlobalData::Instance().Round();
// The instance is made with T's constructor without arguments on first use
// and lives for the rest of the process. Making a T directly gives a separate
// object that is not the instance. Main thread only.

#include <memory>

namespace VyrGame {

template <class T>
class Singleton {
  public:
    Singleton() = default;

    static T& Instance() { return *SharedInstance(); }

    // The same instance as a shared pointer, for registries that keep
    // shared references (save stores keep their sections this way).
    static const std::shared_ptr<T>& SharedInstance() {
        if (!_instance) _instance = std::make_shared<T>();
        return _instance;
    }

    // Whether the instance has been made.
    static bool HasInstance() { return _instance != nullptr; }

  private:
    static inline std::shared_ptr<T> _instance;
};

}  // namespace VyrGame
