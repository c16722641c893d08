#pragma once
// Callable names of a registered class: methods taking nothing or one bool,
// int, float, string or object argument. They serve delayed calls
// (Component::CallLater), calls by name (CallByName) and callback lists.
// Methods are registered with the class (type_registry.h):
//     t.Method("TurnOn", &Door::TurnOn);
//     t.Method("ChangeState", &Machine::ChangeState);   // void(int)

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

enum class ArgKind { None, Bool, Int, Float, String, Object };

std::string_view ToString(ArgKind kind);

// The argument of a call: nothing, or one value of the kinds above.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

ArgKind KindOf(const MethodArg& arg);

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // obj points to an object of the declaring type. The argument's kind must
    // match `arg` (an object argument of the wrong class passes null).
    std::function<void(void* obj, const MethodArg& arg)> invoke;
};

enum class CallResult { Ok, NotFound, WrongArgument, Threw };

// Calls the method `name` of obj's registered class (or its bases) with the
// argument. Exceptions are logged "<TypeName>.<name>: <what>" and give Threw.
CallResult CallMethod(Object& obj, std::string_view name, const MethodArg& arg = {});

namespace detail {

template <class A>
struct MethodArgTraits;
template <>
struct MethodArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const MethodArg& a) { return std::get<bool>(a); }
};
template <>
struct MethodArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const MethodArg& a) { return std::get<int>(a); }
};
template <>
struct MethodArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const MethodArg& a) { return std::get<float>(a); }
};
template <>
struct MethodArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& Get(const MethodArg& a) { return std::get<std::string>(a); }
};
template <>
struct MethodArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view Get(const MethodArg& a) { return std::get<std::string>(a); }
};
template <class T>
struct MethodArgTraits<Ref<T>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<T> Get(const MethodArg& a) { return std::get<Ref<Object>>(a).template As<T>(); }
};
template <class T>
struct MethodArgTraits<T*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static T* Get(const MethodArg& a) { return std::get<Ref<Object>>(a).template As<T>().get(); }
};

template <class T, class R, class C>
MethodInfo MakeMethod(std::string name, R (C::*fn)()) {
    return MethodInfo{std::move(name), ArgKind::None,
                      [fn](void* obj, const MethodArg&) { (static_cast<T*>(obj)->*fn)(); }};
}
template <class T, class R, class C>
MethodInfo MakeMethod(std::string name, R (C::*fn)() const) {
    return MethodInfo{std::move(name), ArgKind::None,
                      [fn](void* obj, const MethodArg&) { (static_cast<T*>(obj)->*fn)(); }};
}
template <class T, class R, class C, class A>
MethodInfo MakeMethod(std::string name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    using Traits = MethodArgTraits<Arg>;
    return MethodInfo{std::move(name), Traits::kind,
                      [fn](void* obj, const MethodArg& a) { (static_cast<T*>(obj)->*fn)(Traits::Get(a)); }};
}
template <class T, class R, class C, class A>
MethodInfo MakeMethod(std::string name, R (C::*fn)(A) const) {
    using Arg = std::remove_cvref_t<A>;
    using Traits = MethodArgTraits<Arg>;
    return MethodInfo{std::move(name), Traits::kind,
                      [fn](void* obj, const MethodArg& a) { (static_cast<T*>(obj)->*fn)(Traits::Get(a)); }};
}

}  // namespace detail
}  // namespace engine
