/*
 * Implements the state machine and its scene form. Fsm keeps its states in a list in the order
 * they were added, keyed by their runtime class, and runs the hooks; FsmObject forwards to an
 * inner Fsm that it fills from its components. States added by reference belong to the caller and
 * must outlive their use, while owned ones are kept alive even after removal, because a removed
 * state can still be current. Checks come before hooks, so a rejected call leaves the current
 * state as it was.
 */
#include "gameplay/scene/fsm.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/reflect/type_registry.h"

namespace Brinmor4 {

namespace {
constexpr const char* kStateInterface = "Brinmor4.IFsmState";

std::string Demangled(const std::type_index& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A name that cannot be demangled is used in its raw form.
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    // Each "::" shrinks to one character, so the search goes on right after the dot:
    // "Brinmor4::Fsm" becomes "Brinmor4.Fsm".
    for (std::size_t at = text.find("::"); at != std::string::npos; at = text.find("::", at + 1))
        text.replace(at, 2, ".");
    return text;
}
}  // namespace

std::string IFsm::ClassName(std::type_index type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type)) return info->fullName;
    return Demangled(type);
}

Fsm::Fsm() : _machineClass(typeid(Fsm)) {}

// An unregistered class passes, as plain C++ states need no registration; the lookup that follows
// then decides whether it is held.
void Fsm::CheckStateClass(std::type_index type) const {
    // Registered classes tell their bases; a class registered as something
    // other than a state component is no state class.
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    if (info && !info->IsA<FsmStateObject>())
        throw engine::ProgrammingError(ClassName(type) + " Is Not Assigned From " + kStateInterface);
}

void Fsm::Add(IFsmState& state, std::unique_ptr<IFsmState> owned) {
    // typeid of the reference gives the most derived class, so a base and its subclass can both be
    // held.
    const std::type_index type(typeid(state));
    if (Contains(type)) throw engine::ProgrammingError(ClassName(type) + " Fsm State Already Exist !");
    // OnInit runs before the state is listed, so Contains() is still false inside it, and an
    // exception from it adds nothing.
    state.OnInit();
    _states.push_back(Entry{type, &state, std::move(owned)});
}

void Fsm::AddState(IFsmState& state) { Add(state, nullptr); }

void Fsm::AddOwnedState(std::unique_ptr<IFsmState> state) {
    // The reference is taken first because the move empties the pointer, and the order in which
    // arguments are evaluated is not fixed.
    IFsmState& ref = *state;
    Add(ref, std::move(state));
}

bool Fsm::Contains(std::type_index type) const {
    for (const Entry& e : _states)
        if (e.type == type) return true;
    return false;
}

IFsmState* Fsm::GetStateIfAny(std::type_index type) const {
    for (const Entry& e : _states)
        if (e.type == type) return e.state;
    return nullptr;
}

IFsmState* Fsm::GetState(std::type_index type) const {
    CheckStateClass(type);
    return GetStateIfAny(type);
}

void Fsm::Change(std::type_index type) {
    CheckStateClass(type);
    IFsmState* next = GetStateIfAny(type);
    if (!next) throw engine::ProgrammingError("Next State " + ClassName(type) + " Is Invalid !");
    // During OnLeave, Current() is still the old state; during OnEnter it is the new one. OnEnter
    // comes last, so a Change made from inside it stands.
    if (_current) _current->OnLeave();
    _current = next;
    _current->OnEnter();
}

// No hook runs here. A removed state that is still current gets its OnLeave at the next Change or
// ShutDown, but no OnShutDown, as it is no longer listed.
void Fsm::RemoveState(std::type_index type) {
    CheckStateClass(type);
    for (auto it = _states.begin(); it != _states.end(); ++it) {
        if (it->type != type) continue;
        // A removed state may stay current: keep what the machine owns.
        if (it->owned) _retired.push_back(std::move(it->owned));
        _states.erase(it);
        return;
    }
    throw engine::ProgrammingError(ClassName(type) + " Fsm State Is Not State Of FSM " + MachineName() + " ! ");
}

void Fsm::ShutDown() {
    if (_current) _current->OnLeave();
    _current = nullptr;
    // The hooks run over a copy, so one that adds or removes states cannot invalidate the loop.
    // After the clear, a second ShutDown finds nothing to do.
    const std::vector<IFsmState*> states = [this] {
        std::vector<IFsmState*> list;
        for (const Entry& e : _states) list.push_back(e.state);
        return list;
    }();
    for (IFsmState* state : states) state->OnShutDown();
    _states.clear();
}

// The four hooks only turn lists on, the leaving and shutdown ones included; none turns an earlier
// list off.
void BaseFsmStateObject::OnInit() {
    FsmStateObject::OnInit();
    VyrGame::TurnTriggers(onInitTriggers, true);
}
void BaseFsmStateObject::OnEnter() {
    FsmStateObject::OnEnter();
    VyrGame::TurnTriggers(onEnterTriggers, true);
}
void BaseFsmStateObject::OnLeave() {
    FsmStateObject::OnLeave();
    VyrGame::TurnTriggers(onLeaveTriggers, true);
}
void BaseFsmStateObject::OnShutDown() {
    FsmStateObject::OnShutDown();
    VyrGame::TurnTriggers(onShutDownTriggers, true);
}

FsmObject::FsmObject() : _fsm(typeid(FsmObject)) {}

void FsmObject::AddOwnedState(std::unique_ptr<IFsmState> state) {
    // The scene form holds only its state components; a plain state is kept
    // by the inner machine.
    _fsm.AddState(*state);
    // The inner machine holds just a pointer, and _owned keeps the object alive until this
    // component is destroyed. Adding to the machine first means a rejected duplicate never gets
    // here.
    _owned.push_back(std::move(state));
}

void FsmObject::OnAwake() {
    BaseObject::OnAwake();
    for (const engine::Ref<FsmStateObject>& state : fsmStates)
        if (FsmStateObject* s = state.get()) _fsm.AddState(*s);
}

void FsmObject::OnStart() {
    BaseObject::OnStart();
    // Only the first entry counts: if it is empty or destroyed, no state is entered even when
    // later ones exist.
    if (fsmStates.empty() || !fsmStates.front()) return;
    const FsmStateObject& first = *fsmStates.front();
    _fsm.Change(std::type_index(typeid(first)));
}

void FsmObject::OnDestroyed() {
    BaseObject::OnDestroyed();
    _fsm.ShutDown();
}

void FsmChangeStateTrigger::TurnOnHandle() {
    TriggerObject::TurnOnHandle();
    FsmObject* fsm = fsmObject.get();
    FsmStateObject* target = targetState.get();
    if (!fsm || !target) return;
    const FsmStateObject& state = *target;
    // The target serves only as a class key: the machine enters the state it holds of that class,
    // and throws if it holds none.
    fsm->Change(std::type_index(typeid(state)));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::FsmStateObject, "Brinmor4.FsmStateObject") {
    t.Base<VyrGame::BaseObject>();
}
// CheckStateClass relies on these base entries: a registered state component whose chain does not
// lead to FsmStateObject is rejected.
ENGINE_REFLECT(Brinmor4::BaseFsmStateObject, "Brinmor4.BaseFsmStateObject") {
    t.Base<Brinmor4::FsmStateObject>();
    t.Field("onEnterTriggers", &Brinmor4::BaseFsmStateObject::onEnterTriggers);
    t.Field("onLeaveTriggers", &Brinmor4::BaseFsmStateObject::onLeaveTriggers);
    t.Field("onInitTriggers", &Brinmor4::BaseFsmStateObject::onInitTriggers);
    t.Field("onShutDownTriggers", &Brinmor4::BaseFsmStateObject::onShutDownTriggers);
}
ENGINE_REFLECT(Brinmor4::FsmObject, "Brinmor4.FsmObject") {
    t.Base<VyrGame::BaseObject>();
    t.Field("fsmStates", &Brinmor4::FsmObject::fsmStates);
}
ENGINE_REFLECT(Brinmor4::FsmChangeStateTrigger, "Brinmor4.FsmChangeStateTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("fsmObject", &Brinmor4::FsmChangeStateTrigger::fsmObject);
    t.Field("targetState", &Brinmor4::FsmChangeStateTrigger::targetState);
}
