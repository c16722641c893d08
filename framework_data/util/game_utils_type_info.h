#pragma once
// GameUtils::TypeInfo: lookups over the program's registry of types
// (engine/reflect/type_registry.h), deep copies through JSON text, and field
// access by name through the field tables.
//
// The registry holds every class and enum registered with ENGINE_REFLECT;
// a simple name is the registered name's last dotted segment ("Door" for
// "Brinmor4.Door"). Fields are those of the field table (private ones
// included), found on the type or its registered bases.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "framework_data/util/game_utils.h"
#include "framework_data/util/json_util.h"

namespace VyrGame {

class GameUtils::TypeInfo {
  public:
    TypeInfo() = delete;

    // The first registered type whose simple name is `name`, else null.
    static const engine::TypeInfo* GetType(std::string_view name);

    // Every registered type derived from T (T itself not included), in
    // registration order.
    template <class T>
    static std::vector<const engine::TypeInfo*> GetSubTypes() {
        std::vector<const engine::TypeInfo*> out;
        const engine::TypeInfo* base = engine::TypeRegistry::Instance().Find<T>();
        if (base == nullptr) return out;
        for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().DerivedFrom(*base))
            if (type != base) out.push_back(type);
        return out;
    }

    // Every value of the registered enum T, in ascending order of value
    // (empty when T is not registered).
    template <class T>
    static std::vector<T> GetAllEnum() {
        static_assert(std::is_enum_v<T>, "GetAllEnum needs an enum type");
        std::vector<T> out;
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find<T>();
        if (type == nullptr) return out;
        std::vector<std::int64_t> values;
        for (const engine::EnumValue& v : type->enumValues) values.push_back(v.value);
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        for (std::int64_t v : values) out.push_back(static_cast<T>(v));
        return out;
    }

    // A deep copy of `variable` through its JSON text, read back as the
    // registered type `t`; null when `t` is not a T (or derived from it), or
    // when the text does not read back (JsonUtil has logged why).
    template <class T>
    static std::shared_ptr<T> Copy(const T& variable, const engine::TypeInfo& t) {
        if (t.cppType != typeid(T) && !IsA<T>(t)) return nullptr;
        engine::JsonResult<std::shared_ptr<void>> read = JsonUtil::FromJson(JsonUtil::ToJson(variable), t);
        if (!read.ok || !read.value || !*read.value) return nullptr;
        void* asT = t.cppType == typeid(T) ? read.value->get() : t.CastTo(read.value->get(), typeid(T));
        if (asT == nullptr) return nullptr;
        return std::shared_ptr<T>(*read.value, static_cast<T*>(asT));
    }

    class TypeEx {
      public:
        TypeEx() = delete;

        // The field's value as JSON; none when the type has no such field.
        static std::optional<engine::Json> GetFieldValue(const engine::TypeInfo& type, const void* target,
                                                         std::string_view field);
        // Writes the field from JSON; false (with an error in the log) when
        // the type has no such field or the value does not fit it.
        static bool SetFieldValue(const engine::TypeInfo& type, void* target, std::string_view field,
                                  const engine::Json& value);
        // Typed access: the field itself, or null when there is no such field
        // or it is not of type V.
        template <class V>
        static V* GetField(const engine::TypeInfo& type, void* target, std::string_view field) {
            const engine::FieldInfo* info = type.FindField(field);
            if (info == nullptr) return nullptr;
            void* owner = OwnerOf(type, target, *info);
            return owner == nullptr ? nullptr : info->Get<V>(owner);
        }

      private:
        // The pointer the field's accessors take (the base subobject that
        // declares it).
        static void* OwnerOf(const engine::TypeInfo& type, void* target, const engine::FieldInfo& field);
    };

  private:
    template <class T>
    static bool IsA(const engine::TypeInfo& t) {
        const engine::TypeInfo* base = engine::TypeRegistry::Instance().Find<T>();
        return base != nullptr && t.IsA(*base);
    }
};

}  // namespace VyrGame
