/*
 * Converts text to an enumeration value, using the type registry for member names and the integer
 * parser for numbers.
 */
#include "framework_data/config/enum_text.h"

#include <string>

#include "engine/core/any.h"
#include "engine/core/programming_error.h"
#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame::detail {

std::optional<std::int64_t> EnumValueFromText(std::type_index enumType, std::string_view text) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(enumType);
    // Checked before the text is looked at, so an unregistered enumeration throws even for empty
    // or numeric text.
    if (type == nullptr || type->category != engine::TypeCategory::Enum) {
        throw engine::ProgrammingError("enumeration without registered member names: " +
                                       engine::ReadableTypeName(enumType));
    }
    text = engine::json::TrimAsciiSpace(text);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    // A C++ member name cannot start with a digit or sign, so the first character alone decides
    // between number and name.
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        if (first == '+') text.remove_prefix(1);
        // Rejects "++5"; the emptiness test keeps front() from reading an empty view when the text
        // was only "+".
        if (!text.empty() && text.front() == '+') return std::nullopt;
        auto number = engine::json::ParseInt64(text);
        if (!number) return std::nullopt;
        return *number;
    }
    std::int64_t value = 0;
    if (!type->EnumValueOf(text, value)) return std::nullopt;
    return value;
}

}  // namespace VyrGame::detail
