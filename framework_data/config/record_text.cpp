/*
 * Turns the registered fields of a record into texts by reading each field as JSON and formatting
 * the value by its kind. Both public methods walk the same field views and share FieldText, which
 * sends lists to ElementText, composite values to ConfigUtil and single values to ScalarText. An
 * empty optional means "no text form" on the way up; Fields then skips the field, while Field
 * turns it into empty text. The enumAsName flag is what separates the two for single enumeration
 * values.
 */
#include "framework_data/config/record_text.h"

#include <cstdint>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"
#include "framework_data/config/base_key_data.h"
#include "framework_data/config/config_util.h"

namespace VyrGame {

namespace {

using engine::FieldKind;
using engine::Json;

// Text of one scalar JSON value of the given kind; none when the kind has no
// text form.
std::optional<std::string> ScalarText(FieldKind kind, std::type_index valueType, std::type_index enumType,
                                      const Json& value, bool enumAsName) {
    switch (kind) {
        case FieldKind::Bool:
            return std::string(value.is_boolean() && value.get<bool>() ? "True" : "False");
        case FieldKind::Int:
            // Integers of other widths can share FieldKind::Int, so the C++ type decides here; a
            // 64-bit field gets no text.
            if (valueType != typeid(int) && valueType != typeid(std::int32_t)) return std::nullopt;
            // A JSON value that is not a number is written as 0 rather than dropping the field.
            return engine::json::IntToText(value.is_number() ? value.get<std::int64_t>() : 0);
        case FieldKind::Float:
            if (valueType != typeid(float)) return std::nullopt;
            return engine::json::FloatToText(value.is_number() ? value.get<float>() : 0.0f);
        case FieldKind::String:
            return value.is_string() ? value.get<std::string>() : std::string();
        case FieldKind::Enum: {
            const std::int64_t number = value.is_number() ? value.get<std::int64_t>() : 0;
            // For a member with value 2, Fields gets "2" and Field gets the member's name text.
            return enumAsName ? detail::EnumMemberText(enumType, number) : engine::json::IntToText(number);
        }
        default:
            return std::nullopt;
    }
}

// Element text inside a list: as ConfigUtil::KeyDatasToText writes it.
std::optional<std::string> ElementText(FieldKind kind, std::type_index type, const Json& value) {
    // List elements are less restricted than single fields: integers are not checked for width,
    // doubles have a text, and enumeration members are written by name whichever public method
    // asked.
    switch (kind) {
        case FieldKind::Bool:
            return std::string(value.is_boolean() && value.get<bool>() ? "True" : "False");
        case FieldKind::Int:
            // Unsigned values are read as such, because one above the signed 64-bit maximum would
            // not survive the signed read below.
            if (value.is_number_unsigned()) return engine::json::UIntToText(value.get<std::uint64_t>());
            return engine::json::IntToText(value.is_number() ? value.get<std::int64_t>() : 0);
        case FieldKind::Float:
            return engine::json::FloatToText(value.is_number() ? value.get<float>() : 0.0f);
        case FieldKind::Double:
            return detail::DoubleText(value.is_number() ? value.get<double>() : 0.0);
        case FieldKind::String:
            return value.is_string() ? value.get<std::string>() : std::string();
        case FieldKind::Enum:
            return detail::EnumMemberText(type, value.is_number() ? value.get<std::int64_t>() : 0);
        default:
            return std::nullopt;
    }
}

const BaseKeyData* AsKeyData(const engine::FieldInfo& field, const void* owner) {
    if (field.kind != FieldKind::Record || !field.address) return nullptr;
    const engine::TypeInfo* target = engine::TypeRegistry::Instance().Find(field.targetType);
    if (target == nullptr || !target->IsA<BaseKeyData>()) return nullptr;
    // The address function takes a mutable owner, hence the const_cast; the value is only handed
    // on as const.
    void* value = field.address(const_cast<void*>(owner));
    // The registry does the cast to the base, since a void pointer cannot be adjusted to a base
    // subobject by a plain static_cast.
    return static_cast<const BaseKeyData*>(target->CastTo(value, typeid(BaseKeyData)));
}

std::optional<std::string> FieldText(const engine::FieldInfo& field, const void* owner, bool enumAsName) {
    if (field.kind == FieldKind::Array) {
        const Json list = field.toJson(owner, {});
        // This comes before any element is looked at, so an empty list gives empty text whatever
        // its element kind.
        if (!list.is_array() || list.empty()) return std::string();
        std::vector<std::string> texts;
        for (const Json& element : list) {
            auto text = ElementText(field.elementKind, field.targetType, element);
            // One element without a text form gives up the whole list, so a partial list is not
            // written.
            if (!text) return std::nullopt;
            texts.push_back(std::move(*text));
        }
        return ConfigUtil::KeyDatasToText(texts);
    }
    if (field.kind == FieldKind::Record) {
        const BaseKeyData* keyData = AsKeyData(field, owner);
        // A record field has a text only if its registered type derives from BaseKeyData.
        if (keyData == nullptr) return std::nullopt;
        return ConfigUtil::KeyDataToText(*keyData, true);
    }
    if (field.kind == FieldKind::Bool || field.kind == FieldKind::Int || field.kind == FieldKind::Float ||
        field.kind == FieldKind::String || field.kind == FieldKind::Enum) {
        return ScalarText(field.kind, field.valueType, field.targetType, field.toJson(owner, {}), enumAsName);
    }
    return std::nullopt;
}

}  // namespace

TableData RecordText::Fields(const engine::TypeInfo& type, const void* record) {
    TableData data;
    if (record == nullptr) return data;
    for (const engine::FieldView& view : engine::FieldsOf(type, const_cast<void*>(record))) {
        // The field is read from view.owner, the object pointer supplied with the view, and not
        // from the record argument.
        if (auto text = FieldText(*view.field, view.owner, false)) data.Set(view.field->name, std::move(*text));
    }
    return data;
}

std::optional<std::string> RecordText::Field(const engine::TypeInfo& type, const void* record, std::string_view name) {
    if (record == nullptr) return std::nullopt;
    for (const engine::FieldView& view : engine::FieldsOf(type, const_cast<void*>(record))) {
        if (view.field->name != name) continue;
        // Only an unknown name or a null record gives none; a field that exists but has no text
        // form is reported as empty text.
        return FieldText(*view.field, view.owner, true).value_or(std::string());
    }
    return std::nullopt;
}

}  // namespace VyrGame
