#pragma once
// Callback lists: the event lists of widgets (a button's onClick, a slider's
// onValueChanged) that scene files wire to methods and code adds listeners to.
//
// A list holds persistent calls, read from and written to scene files as
//     [{"target": {"ref": 3}, "component": "engine.Image", "method": "SetEnabled", "arg": false}]
// and code listeners (engine::Delegate). Invoke runs the persistent calls in
// order, then the listeners in order. A persistent call names its target (a
// scene object or a component), optionally the registered component type
// to call on that object, a registered method (reflect/method_table.h) and
// an argument. Without "arg", a method that takes an argument of the list's
// own kind gets the value the list was invoked with.
//
// Targets are Refs, so template copies remap them like any other field. A
// missing target is skipped; an unknown method logs an error naming it. A
// throwing call or listener is logged and the next one runs.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/guarded.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflect/field_table.h"
#include "engine/reflect/method_table.h"

namespace engine {

struct PersistentCall {
    Ref<Object> target;     // scene object or component
    std::string component;  // registered type to call on the target's object; "" = the target itself
    std::string method;
    MethodArg arg;          // none: the list's own argument, if any
};

class CallbackListBase {
  public:
    std::vector<PersistentCall>& persistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    int persistentCount() const { return static_cast<int>(persistent_.size()); }
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }

    // Runs every persistent call with `dynamicArg` as the argument for calls
    // that give none. `where` names the list in log lines.
    void InvokePersistent(const MethodArg& dynamicArg, std::string_view where) const;

    // JSON form of the persistent calls (see the file comment).
    Json WritePersistent(const JsonWriteContext& ctx) const;
    bool ReadPersistent(const Json& j, JsonReadContext& ctx);
    void VisitPersistentRefs(const RefVisitor& visit);

  protected:
    std::vector<PersistentCall> persistent_;
};

namespace detail {
template <class... Args>
MethodArg ToMethodArg(const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return MethodArg{};
    } else {
        static_assert(sizeof...(Args) == 1, "callback lists take at most one argument");
        const auto& a = (args, ...);
        using A = std::remove_cvref_t<decltype(a)>;
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>) {
            return MethodArg{a};
        } else if constexpr (std::is_convertible_v<A, Ref<Object>>) {
            return MethodArg{Ref<Object>(a)};
        } else {
            return MethodArg{};
        }
    }
}
}  // namespace detail

template <class... Args>
class CallbackList : public CallbackListBase {
  public:
    using Listener = Delegate<Args...>;

    CallbackList() = default;
    // Copies take the persistent calls only: code listeners belong to the
    // live object that added them.
    CallbackList(const CallbackList& other) : CallbackListBase(other) {}
    CallbackList& operator=(const CallbackList& other) {
        persistent_ = other.persistent_;
        return *this;
    }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    // Code listeners (persistent calls are unaffected by these).
    void AddListener(Listener listener) { listeners_.Add(std::move(listener)); }
    // Removes the last listener equal to `listener`; false when none.
    bool RemoveListener(const Listener& listener) { return listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.Size()); }

    // Persistent calls in order, then the listeners stored when the call began.
    void Invoke(const Args&... args) const {
        auto snapshot = listeners_.Get();
        if (!persistent_.empty()) InvokePersistent(detail::ToMethodArg(args...), "CallbackList");
        if (!snapshot) return;
        for (const Listener& l : *snapshot) RunGuarded("CallbackList listener", [&] { l(args...); });
    }

  private:
    DelegateList<Args...> listeners_;
};

// Copies of a list (template copies, CopyFields) take the persistent calls;
// code listeners belong to the live object and are not copied.
template <class... Args>
struct HasCustomFieldCodec<CallbackList<Args...>> : std::true_type {};

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static constexpr bool hasRefs = true;
    static std::string Label() { return "CallbackList"; }
    static Json Write(const CallbackList<Args...>& v, const JsonWriteContext& ctx) { return v.WritePersistent(ctx); }
    static bool Read(CallbackList<Args...>& v, const Json& j, JsonReadContext& ctx) { return v.ReadPersistent(j, ctx); }
    static void VisitRefs(CallbackList<Args...>& v, const RefVisitor& visit) { v.VisitPersistentRefs(visit); }
};

}  // namespace engine
