#pragma once
// PolyRecord<Base>: a field that holds a record of any registered type
// derived from Base and keeps its concrete type through save and load.
// Written as null or {"type": "<registered name>", "fields": {...}}, the
// same form as a settings file. Reading an unknown type, or one that does
// not derive from Base, records an error and leaves the field empty.

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/reflect/field_table.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

template <class Base>
struct PolyRecord {
    std::shared_ptr<Base> value;

    PolyRecord() = default;
    PolyRecord(std::shared_ptr<Base> v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor)
    Base* get() const { return value.get(); }
    Base* operator->() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

}  // namespace VyrGame

namespace engine {

template <class Base>
struct HasCustomFieldCodec<VyrGame::PolyRecord<Base>> : std::true_type {};

template <class Base>
struct FieldCodec<VyrGame::PolyRecord<Base>> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Poly<" + TypeNameOf(typeid(Base)) + ">"; }

    static Json Write(const VyrGame::PolyRecord<Base>& v, const JsonWriteContext& ctx) {
        if (!v.value) return nullptr;
        const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*v.value));
        if (type == nullptr) return nullptr;
        // The registered record of the dynamic type starts where the cast
        // back from Base lands.
        const void* obj = dynamic_cast<const void*>(v.value.get());
        Json out = Json::object();
        out["type"] = type->fullName;
        out["fields"] = detail::RecordToJson(type->cppType, obj, ctx);
        return out;
    }

    static bool Read(VyrGame::PolyRecord<Base>& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_null()) {
            v.value.reset();
            return true;
        }
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            ctx.Error("expected {\"type\": ..., \"fields\": ...}");
            return false;
        }
        const std::string name = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(name);
        const TypeInfo* base = TypeRegistry::Instance().Find(typeid(Base));
        if (type == nullptr || base == nullptr || !type->IsA(*base) || !type->canCreate()) {
            ctx.Error("unknown type " + name);
            return false;
        }
        void* obj = type->create();
        auto* asBase = static_cast<Base*>(type->CastTo(obj, typeid(Base)));
        if (asBase == nullptr) {
            type->destroy(obj);
            ctx.Error("unknown type " + name);
            return false;
        }
        std::shared_ptr<Base> holder(asBase);
        if (j.contains("fields") && !detail::RecordFromJson(type->cppType, obj, j["fields"], ctx))
            return false;
        v.value = std::move(holder);
        return true;
    }

    static void VisitRefs(VyrGame::PolyRecord<Base>&, const RefVisitor&) {}
};

}  // namespace engine
