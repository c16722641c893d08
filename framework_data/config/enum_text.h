#pragma once
// Enumeration members from text, through the member names registered with
// ENGINE_REFLECT_ENUM: a member name (exact letter case) or a whole number,
// with surrounding white space ignored. A number gives that value even when
// no member has it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace VyrGame {

namespace detail {
// The value named or written in text; none when it is neither. An enum that
// is not registered is a programming error.
std::optional<std::int64_t> EnumValueFromText(std::type_index type, std::string_view text);
}  // namespace detail

template <class E>
std::optional<E> EnumFromText(std::string_view text) {
    static_assert(std::is_enum_v<E>, "EnumFromText needs an enumeration");
    auto value = detail::EnumValueFromText(typeid(E), text);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

}  // namespace VyrGame
