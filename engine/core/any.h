#pragma once
// A boxed value with a real null: the untyped argument of events and other
// "one object of any type" slots. A box is immutable and cheap to copy
// (copies share the boxed value). Extraction is type-checked and exact: a box
// made from an int yields an int, not a long or a float.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/programming_error.h"

namespace engine {

// Readable name of a type for log lines and error messages: demangled, with
// the standard string spelled "std::string".
std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(std::type_index type);

class Any;

namespace detail {
template <class T>
struct AnyStored {
    using type = std::decay_t<T>;
};
// Text literals and C strings are boxed as std::string.
template <class T>
requires std::is_same_v < std::decay_t<T>,
const char* > || std::is_same_v<std::decay_t<T>, char*> struct AnyStored<T> { using type = std::string; };
template <>
struct AnyStored<std::string_view> {
    using type = std::string;
};
}  // namespace detail

class Any {
  public:
    // The null box.
    Any() = default;
    Any(std::nullptr_t) {}

    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Any> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>)
        Any(T&& value) {  // NOLINT: implicit boxing, as an untyped slot accepts any value
        using Stored = typename detail::AnyStored<T>::type;
        value_ = std::make_shared<const Stored>(std::forward<T>(value));
        type_ = &typeid(Stored);
    }

    bool IsNull() const { return value_ == nullptr; }
    bool HasValue() const { return value_ != nullptr; }

    // The boxed type; typeid(void) for null.
    const std::type_info& Type() const { return type_ ? *type_ : typeid(void); }
    // "null" for the null box.
    std::string TypeName() const;

    template <class T>
    bool Is() const {
        return type_ != nullptr && *type_ == typeid(T);
    }

    // The boxed value, or nullptr when null or of another type.
    template <class T>
    const T* TryGet() const {
        return Is<T>() ? static_cast<const T*>(value_.get()) : nullptr;
    }

    // The boxed value; a null box or another type is a programming error.
    template <class T>
    const T& Get() const {
        if (const T* v = TryGet<T>()) return *v;
        ThrowMismatch(typeid(T));
    }

    // The boxed value, or `fallback` when null or of another type.
    template <class T>
    T ValueOr(T fallback) const {
        if (const T* v = TryGet<T>()) return *v;
        return fallback;
    }

    // True when both are null or both share one boxed value.
    bool SameBox(const Any& other) const { return value_ == other.value_; }

  private:
    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::shared_ptr<const void> value_;
    const std::type_info* type_ = nullptr;
};

}  // namespace engine
