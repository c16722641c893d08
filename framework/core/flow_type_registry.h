#pragma once
// The flow classes the flow manager can create by type: each entry holds a
// factory (the class's constructor without arguments) and the class's name.
// The generic forms of IFlowManager add their class here on first use;
// classes chosen at run time (by a name in scene data) are added at start-up
// with Add<T>(name).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "framework/core/iflow.h"

namespace VyrGame {

class FlowTypeRegistry {
  public:
    using Factory = std::function<std::shared_ptr<IFlow>()>;
    struct Entry {
        std::type_index type;
        std::string name;
        Factory create;
    };

    // Adds T under `name` (empty: its readable class name); a second add of
    // the same class keeps the first entry but fills in a name given later.
    template <class T>
    requires(std::is_base_of_v<IFlow, T>&& std::is_default_constructible_v<T>) static void Add(
        std::string_view name = {}) {
        AddEntry(typeid(T), std::string(name),
                 [] { return std::static_pointer_cast<IFlow>(std::make_shared<T>()); });
    }

    static const Entry* Find(std::type_index type);
    static const Entry* FindByName(std::string_view name);
    // The registered name, else the readable C++ name.
    static std::string NameOf(std::type_index type);

  private:
    static void AddEntry(std::type_index type, std::string name, Factory create);
};

}  // namespace VyrGame
