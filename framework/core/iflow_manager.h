#pragma once
// The interface of the game's top-level state machine of flows, as the
// service locator holds it (Visitor::Flow). The framework knows only this
// interface; the game's FlowManager implements it.
//
// Each operation has a generic form over the flow class and a form over a
// run-time type. The generic forms are non-virtual: they make sure the class
// can be created by type (FlowTypeRegistry) and call the virtual type forms.

#include <memory>
#include <typeindex>

#include "framework/core/flow_type_registry.h"
#include "framework/core/iflow.h"

namespace VyrGame {

class IFlowManager {
  public:
    virtual ~IFlowManager() = default;

    // The current flow, or none.
    virtual std::shared_ptr<IFlow> Current() const = 0;

    // Creates and registers a flow of the type unless one is stored (then
    // logs a duplicate registration and returns the stored one). None when
    // the type cannot be created.
    virtual std::shared_ptr<IFlow> Register(std::type_index type) = 0;
    // Registers the given flow unless its class is stored already.
    virtual void Register(std::shared_ptr<IFlow> flow) = 0;
    // The flow stored under the type, or none.
    virtual std::shared_ptr<IFlow> Get(std::type_index type) const = 0;
    // Makes the flow of the type current (created on first use): the current
    // flow is left, then the target entered. A type that is not a known flow
    // class is logged and the change dropped.
    virtual void Change(std::type_index type) = 0;
    virtual bool Contains(std::type_index type) const = 0;
    // Shuts the flow of the type down and removes it; false when none.
    virtual bool Remove(std::type_index type) = 0;
    // Shuts every flow down in table order, empties the table and clears the
    // current flow.
    virtual void ShutDown() = 0;

    template <class T>
    std::shared_ptr<T> Register() {
        FlowTypeRegistry::Add<T>();
        return std::dynamic_pointer_cast<T>(Register(std::type_index(typeid(T))));
    }
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(Get(std::type_index(typeid(T))));
    }
    template <class T>
    void Change() {
        FlowTypeRegistry::Add<T>();
        Change(std::type_index(typeid(T)));
    }
    template <class T>
    bool Contains() const {
        return Contains(std::type_index(typeid(T)));
    }
    template <class T>
    bool Remove() {
        return Remove(std::type_index(typeid(T)));
    }
};

}  // namespace VyrGame
