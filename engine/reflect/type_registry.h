#pragma once
// The type registry: one entry per registered class (components, plain
// records, settings assets, tree nodes) and enum, with its full dotted name,
// simple name, base (for derived matching), factory, fields in declaration
// order and callable methods. Types are created by registered name only.
//
// One macro per class, in a .cpp file (or a header, for templates' users):
//
//     ENGINE_REFLECT(Brinmor4::Door, "Brinmor4.Door") {
//         t.Base<VyrGame::BaseObject>();       // registered base (components default to Component)
//         t.SinglePerObject();                  // components only, optional
//         t.Field("doorId", &Door::doorId);     // in declaration order
//         t.Field("openDelay", &Door::openDelay);
//         t.Property("alpha", &Door::alpha, &Door::SetAlpha);
//         t.Method("TurnOn", &Door::TurnOn);
//     }
//
//     ENGINE_REFLECT_ENUM(Brinmor4::EDoor, "Brinmor4.EDoor") {
//         t.Value("None", Brinmor4::EDoor::None);
//         t.Value("L_1_wRight", Brinmor4::EDoor::L_1_wRight);
//     }
//
// Registration runs during static initialisation. Because layers are static
// libraries, a file whose only content is registrations can be dropped by
// the linker unless something refers to it or the layer is linked whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflect/field_table.h"
#include "engine/reflect/method_table.h"

namespace engine {

class Component;
// Records which update hooks a component class has (engine/core/component.h).
template <class T>
void MarkComponentHooks(T& component);

enum class TypeCategory { Component, Record, Asset, Node, Enum, Other };

struct EnumValue {
    std::string name;
    std::int64_t value;
};

struct TypeInfo {
    std::string fullName;    // "Brinmor4.Door"
    std::string simpleName;  // "Door"
    std::type_index cppType = typeid(void);
    TypeCategory category = TypeCategory::Record;
    bool singlePerObject = false;

    // Own fields in declaration order, and own methods.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Enum members in declaration order (enums only).
    std::vector<EnumValue> enumValues;

    // Registered base, or null.
    const TypeInfo* base() const;
    // True for this type and every type derived from it.
    bool IsA(const TypeInfo& other) const;
    template <class T>
    bool IsA() const;

    bool canCreate() const { return create != nullptr; }
    // A new instance as the given registered base (or the type itself);
    // null when the type has no factory or does not derive from Base.
    template <class Base>
    std::unique_ptr<Base> Create() const {
        if (!create) return nullptr;
        void* p = create();
        void* b = CastTo(p, typeid(Base));
        if (b == nullptr) {
            destroy(p);
            return nullptr;
        }
        return std::unique_ptr<Base>(static_cast<Base*>(b));
    }

    // Fields of this type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;  // own or inherited
    // The most derived method of that name, with the type declaring it.
    const MethodInfo* FindMethod(std::string_view name, const TypeInfo** declaring = nullptr) const;
    // Among methods of that name (one name may take different arguments):
    // the most derived one taking `arg`, else the one FindMethod gives.
    const MethodInfo* FindMethod(std::string_view name, ArgKind arg, const TypeInfo** declaring = nullptr) const;

    // Converts a pointer to an object of this type to one of a base type
    // (registered chain); null when target is not a base.
    void* CastTo(void* obj, std::type_index target) const;

    // Enum helpers: name of a value ("" when none), value of a name.
    std::string_view EnumName(std::int64_t value) const;
    bool EnumValueOf(std::string_view name, std::int64_t& out) const;

    // Filled by the builder.
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    std::type_index baseType = typeid(void);
    void* (*toBase)(void*) = nullptr;
    mutable const TypeInfo* baseCache = nullptr;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // By full dotted name, or by simple name (the first registered wins when
    // two share one).
    const TypeInfo* Find(std::string_view name) const;
    // By full name, or by simple name among the types of one category only
    // (a tree node and a component may share a simple name; each loader
    // looks among its own kind, whichever registered first).
    const TypeInfo* Find(std::string_view name, TypeCategory category) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // Every registered type, in registration order.
    std::vector<const TypeInfo*> All() const;
    // Registered types deriving from base (itself included).
    std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base) const;

    // Adds an entry (replaces an earlier one of the same C++ type).
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  private:
    TypeRegistry() = default;
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Registered simple name of T, else its C++ class name without namespaces.
template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

// Field tables of a live object (the object's dynamic type; empty when not
// registered).
struct FieldView {
    const FieldInfo* field;
    void* owner;  // pointer to pass to the field's accessors
};
std::vector<FieldView> FieldsOf(const TypeInfo& type, void* obj);
std::vector<FieldView> FieldsOf(Object& obj);

// JSON of all fields (bases first), members in declaration order.
Json FieldsToJson(const TypeInfo& type, const void* obj, const JsonWriteContext& ctx = {});
// Reads the members present in j (unknown ones are skipped); false when a
// member could not be read (see ctx.errors; that field is unchanged).
bool FieldsFromJson(const TypeInfo& type, void* obj, const Json& j, JsonReadContext& ctx);
// Copies every field value from src to dst (both of this type).
void CopyFields(const TypeInfo& type, void* dst, const void* src);
// Visits every Ref held by the object's fields (arrays and nested records
// included).
void VisitRefs(const TypeInfo& type, void* obj, const RefVisitor& visit);
// The same for engine objects, by their dynamic type (no-op when not registered).
Json FieldsToJson(const Object& obj, const JsonWriteContext& ctx = {});
bool FieldsFromJson(Object& obj, const Json& j, JsonReadContext& ctx);
void CopyFields(Object& dst, const Object& src);
void VisitRefs(Object& obj, const RefVisitor& visit);

// Builder handed to the ENGINE_REFLECT body.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base must be a base class");
        info_.baseType = typeid(B);
        info_.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }
    TypeBuilder& SinglePerObject() {
        info_.singlePerObject = true;
        return *this;
    }
    TypeBuilder& Category(TypeCategory c) {
        info_.category = c;
        return *this;
    }

    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        info_.fields.push_back(detail::MakeMemberField<T, V>(
            std::move(name), [member](void* o) -> V& { return static_cast<T*>(o)->*member; }));
        return *this;
    }
    // Getter returning a value, setter taking one.
    template <class V, class C1, class C2, class SA>
    TypeBuilder& Property(std::string name, V (C1::*getter)() const, void (C2::*setter)(SA)) {
        using Val = std::remove_cvref_t<V>;
        info_.fields.push_back(detail::MakePropertyField<T, Val>(
            std::move(name), [getter](const void* o) -> Val { return (static_cast<const T*>(o)->*getter)(); },
            [setter](void* o, const Val& v) { (static_cast<T*>(o)->*setter)(v); }));
        return *this;
    }

    template <class F>
    TypeBuilder& Method(std::string name, F fn) {
        info_.methods.push_back(detail::MakeMethod<T>(std::move(name), fn));
        return *this;
    }

    // Enum members.
    TypeBuilder& Value(std::string name, T value) {
        static_assert(std::is_enum_v<T>, "Value is for enums");
        info_.enumValues.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }

    // Used by the macros.
    static bool Register(std::string_view fullName, void (*body)(TypeBuilder&)) {
        auto info = std::make_unique<TypeInfo>();
        info->fullName = std::string(fullName);
        auto dot = fullName.rfind('.');
        info->simpleName = std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
        info->cppType = typeid(T);
        if constexpr (std::is_enum_v<T>) {
            info->category = TypeCategory::Enum;
        } else {
            if constexpr (std::is_base_of_v<Component, T>) info->category = TypeCategory::Component;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                if constexpr (std::is_base_of_v<Component, T>) {
                    info->create = []() -> void* {
                        T* made = new T();
                        MarkComponentHooks(*made);
                        return made;
                    };
                } else {
                    info->create = []() -> void* { return new T(); };
                }
            }
            info->destroy = [](void* p) { delete static_cast<T*>(p); };
        }
        TypeBuilder b(*info);
        // A component's base defaults to Component, so it can be created by
        // name; the body names a nearer registered base where there is one.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) b.template Base<Component>();
        body(b);
        TypeInfo& added = TypeRegistry::Instance().Add(std::move(info));
        for (auto& f : added.fields) f.owner = &added;
        return true;
    }

  private:
    TypeInfo& info_;
};

template <class T>
bool TypeInfo::IsA() const {
    const TypeInfo* other = TypeRegistry::Instance().Find<T>();
    return other != nullptr && IsA(*other);
}

}  // namespace engine

#define ENGINE_REFLECT_CONCAT_INNER(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_INNER(a, b)
#define ENGINE_REFLECT_IMPL(Type, FullName, Id)                                             \
    static void ENGINE_REFLECT_CONCAT(Id, _body)(::engine::TypeBuilder<Type> & t);          \
    [[maybe_unused]] static const bool ENGINE_REFLECT_CONCAT(Id, _registered) =             \
        ::engine::TypeBuilder<Type>::Register(FullName, &ENGINE_REFLECT_CONCAT(Id, _body)); \
    static void ENGINE_REFLECT_CONCAT(Id, _body)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

// Registers a class; the braces that follow are the builder body (`t`).
#define ENGINE_REFLECT(Type, FullName) \
    ENGINE_REFLECT_IMPL(Type, FullName, ENGINE_REFLECT_CONCAT(engine_reflect_, __COUNTER__))
// Registers an enum; the body lists its members with t.Value(name, value).
#define ENGINE_REFLECT_ENUM(Type, FullName) ENGINE_REFLECT(Type, FullName)
