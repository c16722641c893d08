#pragma once
// Scene state machines keyed by the states' classes.
//
// Fsm holds at most one state per class and one current state. Changing the
// state runs the current state's OnLeave, then the new one's OnEnter (also
// when it is the same state). Removing a state only takes it out of the map
// (a current state stays current). ShutDown leaves the current state, runs
// every state's OnShutDown in the order they were added and empties the map.
// Misuse throws engine::ProgrammingError with a fixed text naming the full
// class names, before any hook runs:
//   "{0} Fsm State Already Exist !"            a second state of one class
//   "{0} Is Not Assigned From {1}"             a class that is no state class
//   "Next State {0} Is Invalid !"              Change(type) to a class not held
//   "{0} Next State Is Invalid !"              Change<T>() (names the machine)
//   "{0} Fsm State Is Not State Of FSM {1} ! " RemoveState(type)
//   "{0} Fsm State Is Invalid ! "              RemoveState<T>()
//
// FsmObject builds its machine from the state components of `fsmStates`
// (adding each at creation, entering the first before its first frame, and
// shutting down when destroyed). BaseFsmStateObject turns a trigger list on
// in each hook. FsmChangeStateTrigger changes a machine to its target state.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/core/ref.h"
#include "framework/core/base_object.h"
#include "framework/trigger/trigger_object.h"

namespace Brinmor4 {

class IFsmState {
  public:
    virtual ~IFsmState() = default;
    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnShutDown() {}
};

// The plain-object form of a state.
class FsmState : public IFsmState {};

class IFsm {
  public:
    virtual ~IFsm() = default;
    virtual IFsmState* Current() const = 0;
    virtual int StateCount() const = 0;
    virtual void AddState(IFsmState& state) = 0;
    virtual void Change(std::type_index type) = 0;
    virtual void RemoveState(std::type_index type) = 0;
    virtual IFsmState* GetState(std::type_index type) const = 0;
    virtual bool Contains(std::type_index type) const = 0;
    virtual void ShutDown() = 0;

    template <class T>
    void AddState() {
        AddOwnedState(std::make_unique<T>());
    }
    template <class T>
    void Change() {
        if (!Contains(typeid(T))) throw engine::ProgrammingError(MachineName() + " Next State Is Invalid !");
        Change(std::type_index(typeid(T)));
    }
    template <class T>
    void RemoveState() {
        if (!Contains(typeid(T))) throw engine::ProgrammingError(ClassName(typeid(T)) + " Fsm State Is Invalid ! ");
        RemoveState(std::type_index(typeid(T)));
    }
    template <class T>
    T* GetState() const {
        return dynamic_cast<T*>(GetStateIfAny(typeid(T)));
    }
    template <class T>
    bool Contains() const {
        return Contains(std::type_index(typeid(T)));
    }

    // The full class name ("Brinmor4.Fsm"): the registered name, else the
    // C++ name with "." between namespaces.
    static std::string ClassName(std::type_index type);

  protected:
    virtual void AddOwnedState(std::unique_ptr<IFsmState> state) = 0;
    virtual IFsmState* GetStateIfAny(std::type_index type) const = 0;
    virtual std::string MachineName() const = 0;
};

class Fsm : public IFsm {
  public:
    Fsm();
    // Names the machine in the messages (the scene form passes its own class).
    explicit Fsm(std::type_index machineClass) : _machineClass(machineClass) {}

    IFsmState* Current() const override { return _current; }
    int StateCount() const override { return static_cast<int>(_states.size()); }
    using IFsm::AddState;
    using IFsm::Change;
    using IFsm::Contains;
    using IFsm::GetState;
    using IFsm::RemoveState;
    void AddState(IFsmState& state) override;
    void Change(std::type_index type) override;
    void RemoveState(std::type_index type) override;
    IFsmState* GetState(std::type_index type) const override;
    bool Contains(std::type_index type) const override;
    void ShutDown() override;

  protected:
    void AddOwnedState(std::unique_ptr<IFsmState> state) override;
    IFsmState* GetStateIfAny(std::type_index type) const override;
    std::string MachineName() const override { return ClassName(_machineClass); }

  private:
    struct Entry {
        std::type_index type;
        IFsmState* state;
        std::unique_ptr<IFsmState> owned;
    };
    void CheckStateClass(std::type_index type) const;
    void Add(IFsmState& state, std::unique_ptr<IFsmState> owned);
    std::vector<Entry> _states;
    std::vector<std::unique_ptr<IFsmState>> _retired;
    IFsmState* _current = nullptr;
    std::type_index _machineClass;
};

class FsmStateObject : public VyrGame::BaseObject, public IFsmState {};

class BaseFsmStateObject : public FsmStateObject {
  public:
    std::vector<engine::Ref<VyrGame::TriggerObject>> onEnterTriggers;
    std::vector<engine::Ref<VyrGame::TriggerObject>> onLeaveTriggers;
    std::vector<engine::Ref<VyrGame::TriggerObject>> onInitTriggers;
    std::vector<engine::Ref<VyrGame::TriggerObject>> onShutDownTriggers;

    void OnInit() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnShutDown() override;
};

class FsmObject : public VyrGame::BaseObject, public IFsm {
  public:
    std::vector<engine::Ref<FsmStateObject>> fsmStates;

    FsmObject();
    IFsmState* Current() const override { return _fsm.Current(); }
    int StateCount() const override { return _fsm.StateCount(); }
    using IFsm::AddState;
    using IFsm::Change;
    using IFsm::Contains;
    using IFsm::GetState;
    using IFsm::RemoveState;
    void AddState(IFsmState& state) override { _fsm.AddState(state); }
    void Change(std::type_index type) override { _fsm.Change(type); }
    void RemoveState(std::type_index type) override { _fsm.RemoveState(type); }
    IFsmState* GetState(std::type_index type) const override { return _fsm.GetState(type); }
    bool Contains(std::type_index type) const override { return _fsm.Contains(type); }
    void ShutDown() override { _fsm.ShutDown(); }

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;
    void AddOwnedState(std::unique_ptr<IFsmState> state) override;
    IFsmState* GetStateIfAny(std::type_index type) const override { return _fsm.GetState(type); }
    std::string MachineName() const override { return ClassName(typeid(FsmObject)); }

  private:
    Fsm _fsm;
    std::vector<std::unique_ptr<IFsmState>> _owned;
};

class FsmChangeStateTrigger : public VyrGame::TriggerObject {
  public:
    engine::Ref<FsmObject> fsmObject;
    engine::Ref<FsmStateObject> targetState;

    bool CanTurnOn() const override { return true; }
    void TurnOnHandle() override;
};

}  // namespace Brinmor4
