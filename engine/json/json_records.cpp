/*
 * Holds the non-template half of record reading: strict integer parsing for dictionary keys,
 * joining of collected read errors, and the two untyped FromJson overloads. The run-time-type
 * overload first parses through the tree overload, then builds a record with the type's factory
 * and fills it from its field table. Failures come back as a message in the result, and null comes
 * back as ok without a value.
 */
#include "engine/json/json_records.h"

#include <charconv>

namespace engine {
namespace detail {

// The whole text must be consumed, so "12a" fails because parsing stops at the 'a'; a value out of
// range fails through `ec`.
bool ParseIntegerKey(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Unlike the signed form, from_chars takes no minus sign here, so "-1" is rejected instead of
// wrapping.
bool ParseUnsignedKey(std::string_view text, unsigned long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string JoinErrors(const JsonReadContext& ctx) {
    // A read can fail without recording an error; the fallback keeps the message from being empty.
    if (ctx.errors.empty()) return "the JSON does not fit the target";
    std::string out;
    for (const auto& e : ctx.errors) {
        if (!out.empty()) out += "; ";
        out += e;
    }
    return out;
}

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

}  // namespace detail

JsonResult<Json> FromJson(std::string_view text) {
    JsonResult<Json> result;
    if (detail::IsBlank(text)) {
        result.ok = true;
        return result;
    }
    auto parsed = json::Parse(text);
    if (!parsed) {
        result.error = parsed.error;
        return result;
    }
    result.ok = true;
    if (!parsed.value.is_null()) result.value = std::move(parsed.value);
    return result;
}

JsonResult<std::shared_ptr<void>> FromJson(std::string_view text, const TypeInfo& type) {
    JsonResult<std::shared_ptr<void>> result;
    if (!type.canCreate() || type.category == TypeCategory::Enum) {
        result.error = "type " + type.fullName + " cannot be made from JSON";
        return result;
    }
    auto tree = FromJson(text);
    if (!tree) {
        result.error = tree.error;
        return result;
    }
    result.ok = true;
    if (!tree.value) return result;
    if (!tree.value->is_object()) {
        result.ok = false;
        result.error = "expected an object for " + type.fullName;
        return result;
    }
    // The shared_ptr owns the record from here on, so a failed field read below still releases it
    // through the type's own destroy function.
    std::shared_ptr<void> record(type.create(), type.destroy);
    JsonReadContext ctx;
    if (!FieldsFromJson(type, record.get(), *tree.value, ctx)) {
        result.ok = false;
        result.error = detail::JoinErrors(ctx);
        return result;
    }
    result.value = std::move(record);
    return result;
}

}  // namespace engine
