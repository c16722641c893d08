/*
 * Runs, saves, loads and visits the method calls that a callback list stores as data.
 * InvokePersistent works out a receiver from a call's target and optional component name, then
 * hands it to CallOn, which finds the method, settles the argument and makes the call.
 * WritePersistent and ReadPersistent mirror each other, so a member left out by one is read as
 * unset by the other. VisitPersistentRefs exposes the stored references so that they can be
 * redirected.
 */
#include "engine/reflect/callback_list.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace engine {

namespace {

// The argument converted to what the method takes where the two number
// kinds meet (scene files write 1 for 1.0 and 0.5 for a float).
MethodArg Coerce(const MethodArg& arg, ArgKind wanted) {
    // An int becomes a float whenever one is wanted, but a float becomes an int only when it is
    // whole: 2.0 turns into 2, while 0.5 comes back as a float. A value that stays unconverted
    // leaves the mismatch for CallMethod to report.
    const ArgKind have = KindOf(arg);
    if (have == wanted) return arg;
    if (have == ArgKind::Int && wanted == ArgKind::Float) return static_cast<float>(std::get<int>(arg));
    if (have == ArgKind::Float && wanted == ArgKind::Int) {
        const float f = std::get<float>(arg);
        if (std::nearbyint(f) == f) return static_cast<int>(f);
    }
    return arg;
}

const MethodInfo* FindMethod(Object& receiver, std::string_view name) {
    const TypeInfo* t = receiver.typeInfo();
    return t != nullptr ? t->FindMethod(name) : nullptr;
}

// The method a call names: of several with that name, the one taking the
// call's own argument (or none when the call gives none).
const MethodInfo* FindMethodFor(Object& receiver, const PersistentCall& call) {
    const TypeInfo* t = receiver.typeInfo();
    return t != nullptr ? t->FindMethod(call.method, KindOf(call.arg)) : nullptr;
}

// One call on one receiver; false when the receiver has no such method.
bool CallOn(Object& receiver, const PersistentCall& call, const MethodArg& dynamicArg, std::string_view where) {
    const MethodInfo* m = FindMethodFor(receiver, call);
    if (m == nullptr) return false;
    // The call's own argument wins over the list's value. Without one, a method that takes nothing
    // gets nothing, so a list invoked with 0.5 can still run a method without parameters, and
    // other methods get the 0.5.
    MethodArg arg = KindOf(call.arg) != ArgKind::None ? call.arg : (m->arg == ArgKind::None ? MethodArg{} : dynamicArg);
    arg = Coerce(arg, m->arg);
    // A wrong argument is logged here and still counts as found: returning false would make the
    // caller add a second, misleading "no method" error.
    if (CallMethod(receiver, call.method, arg) == CallResult::WrongArgument) {
        Log::Error(std::string(where) + ": " + receiver.LogName() + "." + call.method + " takes " +
                       std::string(ToString(m->arg)) + ", not " + std::string(ToString(KindOf(arg))),
                   receiver.name());
    }
    return true;
}

// Lets a visitor replace a Ref<Object> in place, without converting the object it is given. It
// holds a reference, so it is valid only while that Ref stays where it is.
class TargetSlot : public RefSlot {
  public:
    explicit TargetSlot(Ref<Object>& r) : r_(r) {}
    Ref<Object> Get() const override { return r_; }
    bool Set(const Ref<Object>& value) override {
        r_ = value;
        return true;
    }
    const std::type_info& TargetType() const override { return typeid(Object); }

  private:
    Ref<Object>& r_;
};

}  // namespace

void CallbackListBase::InvokePersistent(const MethodArg& dynamicArg, std::string_view where) const {
    // A copy: a call may change the list.
    const std::vector<PersistentCall> calls = persistent_;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.get();
        if (target == nullptr || call.method.empty()) continue;
        auto* object = dynamic_cast<SceneObject*>(target);
        if (!call.component.empty()) {
            // The target may be the scene object or one of its components. A component leads to
            // its object first, so a call can reach a sibling component by type name.
            SceneObject* owner = object;
            if (owner == nullptr)
                if (auto* c = dynamic_cast<Component*>(target)) owner = &c->sceneObject();
            Component* receiver = owner != nullptr ? owner->GetComponent(call.component) : nullptr;
            if (receiver == nullptr) {
                Log::Error(std::string(where) + ": " + target->name() + " has no component " + call.component,
                           target->name());
                continue;
            }
            if (!CallOn(*receiver, call, dynamicArg, where))
                Log::Error(std::string(where) + ": no method " + call.method + " on " + receiver->LogName(),
                           receiver->name());
            continue;
        }
        if (object != nullptr) {
            // The object's own switch, then the first component that has the method.
            if (call.method == "SetActive") {
                // Only a bool is taken here, with no conversion. Any other kind falls through to
                // the component search, where a component may have a SetActive method of its own.
                const MethodArg arg = KindOf(call.arg) != ArgKind::None ? call.arg : dynamicArg;
                if (KindOf(arg) == ArgKind::Bool) {
                    object->SetActive(std::get<bool>(arg));
                    continue;
                }
            }
            bool found = false;
            for (Component* c : object->components()) {
                if (FindMethod(*c, call.method) == nullptr) continue;
                CallOn(*c, call, dynamicArg, where);
                found = true;
                break;
            }
            if (!found)
                Log::Error(std::string(where) + ": no method " + call.method + " on " + object->name(), object->name());
            continue;
        }
        if (!CallOn(*target, call, dynamicArg, where))
            Log::Error(std::string(where) + ": no method " + call.method + " on " + target->LogName(), target->name());
    }
}

Json CallbackListBase::WritePersistent(const JsonWriteContext& ctx) const {
    Json out = Json::array();
    for (const PersistentCall& call : persistent_) {
        Json j = Json::object();
        j["target"] = detail::WriteRef(call.target, ctx);
        if (!call.component.empty()) j["component"] = call.component;
        j["method"] = call.method;
        switch (KindOf(call.arg)) {
            case ArgKind::None:
                // Leaving "arg" out is what marks the call as using the list's own value when it
                // is read back.
                break;
            case ArgKind::Bool:
                j["arg"] = std::get<bool>(call.arg);
                break;
            case ArgKind::Int:
                j["arg"] = std::get<int>(call.arg);
                break;
            case ArgKind::Float:
                j["arg"] = std::get<float>(call.arg);
                break;
            case ArgKind::String:
                j["arg"] = std::get<std::string>(call.arg);
                break;
            case ArgKind::Object:
                j["arg"] = detail::WriteRef(std::get<Ref<Object>>(call.arg), ctx);
                break;
        }
        out.push_back(std::move(j));
    }
    return out;
}

// Null empties the list, and any other value that is not an array leaves it as it was. A malformed
// entry is reported and dropped while the others are kept: with the second of three entries
// broken, the list ends up with two calls and the result is false.
bool CallbackListBase::ReadPersistent(const Json& j, JsonReadContext& ctx) {
    if (j.is_null()) {
        persistent_.clear();
        return true;
    }
    if (!j.is_array()) {
        ctx.Error("expected an array of calls");
        return false;
    }
    std::vector<PersistentCall> calls;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        detail::PathScope scope(ctx, std::to_string(i), true);
        const Json& e = j[i];
        // The checks run left to right, as indexing a const Json with a key it lacks is undefined.
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            ctx.Error("a call needs {\"target\", \"method\"}");
            ok = false;
            continue;
        }
        PersistentCall call;
        call.method = e["method"].get<std::string>();
        if (e.contains("target")) call.target = detail::ReadRef(e["target"], ctx);
        if (e.contains("component")) {
            if (!e["component"].is_string()) {
                ctx.Error("\"component\" must be a type name");
                ok = false;
                continue;
            }
            call.component = e["component"].get<std::string>();
        }
        if (e.contains("arg")) {
            const Json& a = e["arg"];
            // The integer test has to come before is_number, which is true for integers too: 2 is
            // stored as an int and 2.0 as a float. Null matches no branch and leaves the call
            // without an argument.
            if (a.is_boolean()) {
                call.arg = a.get<bool>();
            } else if (a.is_number_integer()) {
                call.arg = static_cast<int>(a.get<std::int64_t>());
            } else if (a.is_number()) {
                call.arg = a.get<float>();
            } else if (a.is_string()) {
                call.arg = a.get<std::string>();
            } else if (a.is_object()) {
                call.arg = detail::ReadRef(a, ctx);
            } else if (!a.is_null()) {
                ctx.Error("\"arg\" must be a bool, number, text or reference");
                ok = false;
                continue;
            }
        }
        calls.push_back(std::move(call));
    }
    persistent_ = std::move(calls);
    return ok;
}

void CallbackListBase::VisitPersistentRefs(const RefVisitor& visit) {
    for (PersistentCall& call : persistent_) {
        // The slot wraps the stored Ref itself, so a visitor's Set changes the list. An object
        // given as the argument is visited as well, or a copied list would go on passing the
        // original's object.
        TargetSlot slot(call.target);
        visit(slot);
        if (auto* r = std::get_if<Ref<Object>>(&call.arg)) {
            TargetSlot argSlot(*r);
            visit(argSlot);
        }
    }
}

}  // namespace engine
