/*
 * Finds types by simple name and reads or writes their fields as JSON. Both field calls first look
 * the field up by name, then ask OwnerOf for the subobject that holds it, and finally hand that
 * pointer to the field's own converter. Reads fail silently with an empty result, while failed
 * writes are logged.
 */
#include "framework_data/util/game_utils_type_info.h"

#include <string>

#include "engine/log/log.h"

namespace VyrGame {

const engine::TypeInfo* GameUtils::TypeInfo::GetType(std::string_view name) {
    for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All())
        if (type->simpleName == name) return type;
    return nullptr;
}

void* GameUtils::TypeInfo::TypeEx::OwnerOf(const engine::TypeInfo& type, void* target,
                                           const engine::FieldInfo& field) {
    if (target == nullptr) return nullptr;
    // Compares the address of the field record, not its name, so `field` must be the very record
    // that FindField returned.
    for (const engine::FieldView& view : engine::FieldsOf(type, target))
        if (view.field == &field) return view.owner;
    return nullptr;
}

std::optional<engine::Json> GameUtils::TypeInfo::TypeEx::GetFieldValue(const engine::TypeInfo& type,
                                                                       const void* target, std::string_view field) {
    const engine::FieldInfo* info = type.FindField(field);
    if (info == nullptr || !info->toJson) return std::nullopt;
    // The cast only lets the read share OwnerOf with the write path; the result is const again at
    // once.
    const void* owner = OwnerOf(type, const_cast<void*>(target), *info);
    if (owner == nullptr) return std::nullopt;
    return info->toJson(owner, engine::JsonWriteContext{});
}

bool GameUtils::TypeInfo::TypeEx::SetFieldValue(const engine::TypeInfo& type, void* target, std::string_view field,
                                                const engine::Json& value) {
    const engine::FieldInfo* info = type.FindField(field);
    void* owner = info == nullptr ? nullptr : OwnerOf(type, target, *info);
    // A null target also ends here, so the log then says "has no field" even for a field that
    // exists.
    if (owner == nullptr || !info->fromJson) {
        engine::Log::Error("GameUtils.TypeInfo.SetFieldValue: " + type.simpleName + " has no field " +
                           std::string(field));
        return false;
    }
    engine::JsonReadContext context;
    if (!info->fromJson(owner, value, context)) {
        std::string why = context.errors.empty() ? std::string("the value does not fit") : context.errors.front();
        engine::Log::Error("GameUtils.TypeInfo.SetFieldValue: " + type.simpleName + "." + std::string(field) + ": " +
                           why);
        return false;
    }
    return true;
}

}  // namespace VyrGame
