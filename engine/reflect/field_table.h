#pragma once
// Field tables: each registered class lists its fields once, in declaration
// order, with a name, a kind, a default and accessors. The same table serves
// scene and template loading, template copies (CopyFields + VisitRefs to
// remap references), JSON records, the CSV table decoders and tools.
//
// Every field type has a codec, FieldCodec<T>, with:
//     static constexpr FieldKind kind;
//     static std::string Label();                       // "float", "List<int>", "Ref<Door>"
//     static nlohmann::ordered_json Write(const T&, const JsonWriteContext&);
//     static bool Read(T&, const nlohmann::ordered_json&, JsonReadContext&);
//     static void VisitRefs(T&, const RefVisitor&);     // only for types holding Refs
//     static constexpr bool hasRefs;
// Built in: bool, integers, float, double, std::string, registered enums
// (read from a number or a member name, written as the number), Vector2/3/4
// and Quaternion ({"x":..,"y":..} objects; arrays [x, y] are read too),
// Color ({"r","g","b","a"}), std::vector<T> of any of these, registered
// records (nested objects, fields by name), Ref<T> to objects and components,
// and AssetRef<T> (a content path). Other modules add kinds by specialising
// FieldCodec for their own types.
//
// Reading never throws: a value of the wrong shape records an error in the
// context and leaves the field as it was; missing members keep their values.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

#if __has_include("engine/math/color.h")
#include "engine/math/color.h"
#define ENGINE_HAS_COLOR 1
#endif

namespace engine {

using Json = nlohmann::ordered_json;

enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Array,
    Record,
    Ref,
    Asset,
    Custom
};

std::string_view ToString(FieldKind kind);

// How references are written: by default {"ref": <instance id>}, null when
// empty or destroyed.
struct JsonWriteContext {
    std::function<Json(const Ref<Object>&)> writeRef;
};

// How references are read, and where problems are recorded. Without a
// resolver a reference value leaves the field empty. The resolver gets the
// JSON value as written ({"ref": id} in scene files) and returns the object
// (or an empty Ref, after recording its own error if it wants to).
struct JsonReadContext {
    std::function<Ref<Object>(const Json&)> resolveRef;
    // "<field path>: <problem>" lines, in reading order.
    std::vector<std::string> errors;
    // Dotted path of the member being read (maintained by the readers).
    std::string path;

    void Error(std::string_view problem);
};

// Access to one Ref field (or array element) for visitors: get the current
// object, set a replacement (converted to the field's target type: a scene
// object given to a component field means its first component of that
// type, a component given to a scene-object field means its object).
class RefSlot {
  public:
    virtual ~RefSlot() = default;
    virtual Ref<Object> Get() const = 0;
    // False (and the field unchanged) when the object does not fit.
    virtual bool Set(const Ref<Object>& value) = 0;
    virtual const std::type_info& TargetType() const = 0;
};
using RefVisitor = std::function<void(RefSlot&)>;

// A content path typed to an asset class (T names the kind; the resource
// loader turns the path into the asset). Written as the path string; null
// and "" mean none.
template <class T>
struct AssetRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

std::string TypeNameOf(const std::type_info& type);

// Modules that give a class template its own codec (a partial
// specialisation of FieldCodec) specialise this to true for it, so the
// record codec stays out of the way.
template <class T>
struct HasCustomFieldCodec : std::false_type {};

namespace detail {
// Ref conversion used by Ref fields (see RefSlot::Set).
Object* ConvertRefTarget(Object* value, const std::type_info& target,
                         const std::function<Object*(Object*)>& cast);
Json WriteRef(const Ref<Object>& r, const JsonWriteContext& ctx);
Ref<Object> ReadRef(const Json& j, JsonReadContext& ctx);

// Registered enums and records, resolved at run time through the registry.
bool EnumFromJson(std::type_index type, std::int64_t& out, const Json& j, JsonReadContext& ctx);
std::string EnumLabel(std::type_index type);
Json RecordToJson(std::type_index type, const void* obj, const JsonWriteContext& ctx);
bool RecordFromJson(std::type_index type, void* obj, const Json& j, JsonReadContext& ctx);
void RecordVisitRefs(std::type_index type, void* obj, const RefVisitor& visit);
bool RecordHasRefs(std::type_index type);
std::string RecordLabel(std::type_index type);

bool ReadFloatLike(const Json& j, double& out);
Json FloatToJson(float f);  // shortest text that reads back as the same float

// Scope that appends ".name" or "[i]" to ctx.path while reading a member.
class PathScope {
  public:
    PathScope(JsonReadContext& ctx, std::string_view member, bool index = false);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

  private:
    JsonReadContext& ctx_;
    std::size_t oldSize_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};
}  // namespace detail

// Primary template: registered records (class types) and enums.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<T> || std::is_enum_v<T>, "no field codec for this type");
};

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "bool"; }
    static Json Write(bool v, const JsonWriteContext&) { return v; }
    static bool Read(bool& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        // 0/1 are accepted, as authoring tools often write them.
        if (j.is_number_integer() && (j.get<std::int64_t>() == 0 || j.get<std::int64_t>() == 1)) {
            v = j.get<std::int64_t>() == 1;
            return true;
        }
        ctx.Error("expected a boolean");
        return false;
    }
    static void VisitRefs(bool&, const RefVisitor&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static constexpr bool hasRefs = false;
    static std::string Label() { return std::is_same_v<T, int> ? "int" : TypeNameOf(typeid(T)); }
    static Json Write(T v, const JsonWriteContext&) { return v; }
    static bool Read(T& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto u = j.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    v = static_cast<T>(u);
                    return true;
                }
            } else {
                auto s = j.get<std::int64_t>();
                if constexpr (std::is_signed_v<T>) {
                    if (s >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                        s <= static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                        v = static_cast<T>(s);
                        return true;
                    }
                } else if (s >= 0 && static_cast<std::uint64_t>(s) <= std::numeric_limits<T>::max()) {
                    v = static_cast<T>(s);
                    return true;
                }
            }
            ctx.Error("integer out of range");
            return false;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::isfinite(d) && d == std::trunc(d)) {
                // The range is checked before any cast (a cast of a double
                // out of range is undefined): [min, 2^digits), both bounds
                // exact as doubles.
                const double low = static_cast<double>(std::numeric_limits<T>::min());
                const double highExclusive = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
                if (d >= low && d < highExclusive) {
                    v = static_cast<T>(d);
                    return true;
                }
                ctx.Error("integer out of range");
                return false;
            }
        }
        ctx.Error("expected an integer");
        return false;
    }
    static void VisitRefs(T&, const RefVisitor&) {}
};

template <>
struct FieldCodec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "float"; }
    static Json Write(float v, const JsonWriteContext&) { return detail::FloatToJson(v); }
    static bool Read(float& v, const Json& j, JsonReadContext& ctx) {
        double d;
        if (!detail::ReadFloatLike(j, d)) {
            ctx.Error("expected a number");
            return false;
        }
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            ctx.Error("number out of range for float");
            return false;
        }
        v = static_cast<float>(d);
        return true;
    }
    static void VisitRefs(float&, const RefVisitor&) {}
};

template <>
struct FieldCodec<double> {
    static constexpr FieldKind kind = FieldKind::Double;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "double"; }
    static Json Write(double v, const JsonWriteContext&) { return v; }
    static bool Read(double& v, const Json& j, JsonReadContext& ctx) {
        if (!detail::ReadFloatLike(j, v)) {
            ctx.Error("expected a number");
            return false;
        }
        return true;
    }
    static void VisitRefs(double&, const RefVisitor&) {}
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "string"; }
    static Json Write(const std::string& v, const JsonWriteContext&) { return v; }
    static bool Read(std::string& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_string()) {
            v = j.get<std::string>();
            return true;
        }
        if (j.is_null()) {
            v.clear();
            return true;
        }
        ctx.Error("expected a string");
        return false;
    }
    static void VisitRefs(std::string&, const RefVisitor&) {}
};

namespace detail {
// Shared reader for float vectors: {"x":..} objects or [..] arrays.
bool ReadFloats(const Json& j, const char* const* names, float* out, int n, JsonReadContext& ctx);
Json WriteFloats(const char* const* names, const float* in, int n);
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Vector2"; }
    static Json Write(const Vector2& v, const JsonWriteContext&) {
        static const char* const n[] = {"x", "y"};
        float f[] = {v.x, v.y};
        return detail::WriteFloats(n, f, 2);
    }
    static bool Read(Vector2& v, const Json& j, JsonReadContext& ctx) {
        static const char* const n[] = {"x", "y"};
        float f[] = {v.x, v.y};
        if (!detail::ReadFloats(j, n, f, 2, ctx)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static void VisitRefs(Vector2&, const RefVisitor&) {}
};

template <>
struct FieldCodec<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Vector3"; }
    static Json Write(const Vector3& v, const JsonWriteContext&) {
        static const char* const n[] = {"x", "y", "z"};
        float f[] = {v.x, v.y, v.z};
        return detail::WriteFloats(n, f, 3);
    }
    static bool Read(Vector3& v, const Json& j, JsonReadContext& ctx) {
        static const char* const n[] = {"x", "y", "z"};
        float f[] = {v.x, v.y, v.z};
        if (!detail::ReadFloats(j, n, f, 3, ctx)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static void VisitRefs(Vector3&, const RefVisitor&) {}
};

template <>
struct FieldCodec<Vector4> {
    static constexpr FieldKind kind = FieldKind::Vector4;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Vector4"; }
    static Json Write(const Vector4& v, const JsonWriteContext&) {
        static const char* const n[] = {"x", "y", "z", "w"};
        float f[] = {v.x, v.y, v.z, v.w};
        return detail::WriteFloats(n, f, 4);
    }
    static bool Read(Vector4& v, const Json& j, JsonReadContext& ctx) {
        static const char* const n[] = {"x", "y", "z", "w"};
        float f[] = {v.x, v.y, v.z, v.w};
        if (!detail::ReadFloats(j, n, f, 4, ctx)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static void VisitRefs(Vector4&, const RefVisitor&) {}
};

template <>
struct FieldCodec<Quaternion> {
    static constexpr FieldKind kind = FieldKind::Quaternion;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Quaternion"; }
    static Json Write(const Quaternion& v, const JsonWriteContext&) {
        static const char* const n[] = {"x", "y", "z", "w"};
        float f[] = {v.x, v.y, v.z, v.w};
        return detail::WriteFloats(n, f, 4);
    }
    static bool Read(Quaternion& v, const Json& j, JsonReadContext& ctx) {
        static const char* const n[] = {"x", "y", "z", "w"};
        float f[] = {v.x, v.y, v.z, v.w};
        if (!detail::ReadFloats(j, n, f, 4, ctx)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static void VisitRefs(Quaternion&, const RefVisitor&) {}
};

#ifdef ENGINE_HAS_COLOR
template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Color"; }
    static Json Write(const Color& v, const JsonWriteContext&) {
        static const char* const n[] = {"r", "g", "b", "a"};
        float f[] = {v.r, v.g, v.b, v.a};
        return detail::WriteFloats(n, f, 4);
    }
    static bool Read(Color& v, const Json& j, JsonReadContext& ctx) {
        static const char* const n[] = {"r", "g", "b", "a"};
        float f[] = {v.r, v.g, v.b, v.a};
        if (!detail::ReadFloats(j, n, f, 4, ctx)) return false;
        v.r = f[0];
        v.g = f[1];
        v.b = f[2];
        v.a = f[3];
        return true;
    }
    static void VisitRefs(Color&, const RefVisitor&) {}
};
#endif

// Registered enums: read from a number or a member name, written as the number.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static constexpr bool hasRefs = false;
    static std::string Label() { return detail::EnumLabel(typeid(T)); }
    static Json Write(T v, const JsonWriteContext&) { return static_cast<std::int64_t>(v); }
    static bool Read(T& v, const Json& j, JsonReadContext& ctx) {
        std::int64_t raw = static_cast<std::int64_t>(v);
        if (!detail::EnumFromJson(typeid(T), raw, j, ctx)) return false;
        v = static_cast<T>(raw);
        return true;
    }
    static void VisitRefs(T&, const RefVisitor&) {}
};

// Registered records: a JSON object of their fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !detail::IsVector<T>::value &&
                                      !detail::IsRef<T>::value && !detail::IsAssetRef<T>::value &&
                                      !HasCustomFieldCodec<T>::value && !std::is_same_v<T, std::string>>> {
    static constexpr FieldKind kind = FieldKind::Record;
    static constexpr bool hasRefs = true;  // decided at run time by the record's fields
    static std::string Label() { return detail::RecordLabel(typeid(T)); }
    static Json Write(const T& v, const JsonWriteContext& ctx) {
        return detail::RecordToJson(typeid(T), &v, ctx);
    }
    static bool Read(T& v, const Json& j, JsonReadContext& ctx) {
        return detail::RecordFromJson(typeid(T), &v, j, ctx);
    }
    static void VisitRefs(T& v, const RefVisitor& visit) { detail::RecordVisitRefs(typeid(T), &v, visit); }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    using Elem = FieldCodec<T>;
    static constexpr FieldKind kind = FieldKind::Array;
    static constexpr bool hasRefs = Elem::hasRefs;
    static std::string Label() { return "List<" + Elem::Label() + ">"; }
    static Json Write(const std::vector<T, A>& v, const JsonWriteContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(Elem::Write(e, ctx));
        return out;
    }
    // Reads the whole list or, on an error, keeps the old list.
    static bool Read(std::vector<T, A>& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return true;
        }
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return false;
        }
        std::vector<T, A> tmp;
        tmp.reserve(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            detail::PathScope scope(ctx, std::to_string(i), true);
            T e{};
            if (!Elem::Read(e, j[i], ctx)) ok = false;
            tmp.push_back(std::move(e));
        }
        if (!ok) return false;
        v = std::move(tmp);
        return true;
    }
    static void VisitRefs(std::vector<T, A>& v, const RefVisitor& visit) {
        if constexpr (Elem::hasRefs) {
            if constexpr (std::is_same_v<T, bool>) {
                (void)v;
                (void)visit;
            } else {
                for (auto& e : v) Elem::VisitRefs(e, visit);
            }
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Ref;
    static constexpr bool hasRefs = true;
    static std::string Label() { return "Ref<" + TypeNameOf(typeid(T)) + ">"; }
    static Object* Cast(Object* o) { return dynamic_cast<T*>(o) != nullptr ? o : nullptr; }
    static bool Assign(Ref<T>& field, const Ref<Object>& value) {
        if (!value) {
            field.reset();
            return true;
        }
        Object* converted = detail::ConvertRefTarget(value.get(), typeid(T), &Cast);
        if (converted == nullptr) return false;
        field = Ref<T>(dynamic_cast<T*>(converted));
        return true;
    }
    static Json Write(const Ref<T>& v, const JsonWriteContext& ctx) {
        return detail::WriteRef(Ref<Object>(static_cast<Object*>(v.get())), ctx);
    }
    static bool Read(Ref<T>& v, const Json& j, JsonReadContext& ctx) {
        Ref<Object> r = detail::ReadRef(j, ctx);
        if (!Assign(v, r)) {
            ctx.Error("object " + r->LogName() + " is not a " + TypeNameOf(typeid(T)));
            return false;
        }
        return true;
    }
    class Slot : public RefSlot {
      public:
        explicit Slot(Ref<T>& f) : f_(f) {}
        Ref<Object> Get() const override { return Ref<Object>(static_cast<Object*>(f_.get())); }
        bool Set(const Ref<Object>& value) override { return Assign(f_, value); }
        const std::type_info& TargetType() const override { return typeid(T); }

      private:
        Ref<T>& f_;
    };
    static void VisitRefs(Ref<T>& v, const RefVisitor& visit) {
        Slot s(v);
        visit(s);
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Asset<" + TypeNameOf(typeid(T)) + ">"; }
    static Json Write(const AssetRef<T>& v, const JsonWriteContext&) {
        return v.path.empty() ? Json() : Json(v.path);
    }
    static bool Read(AssetRef<T>& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_null()) {
            v.path.clear();
            return true;
        }
        if (j.is_string()) {
            v.path = j.get<std::string>();
            return true;
        }
        if (j.is_object() && j.contains("path") && j["path"].is_string()) {
            v.path = j["path"].get<std::string>();
            return true;
        }
        // Scene and template files write {"asset": path}.
        if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
            v.path = j["asset"].get<std::string>();
            return true;
        }
        ctx.Error("expected an asset path");
        return false;
    }
    static void VisitRefs(AssetRef<T>&, const RefVisitor&) {}
};

// One field of a registered class. All accessors take a pointer to an
// object of the declaring class (see TypeInfo::FieldsOf for objects of
// derived classes).
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Custom;
    // Element kind for arrays (Custom otherwise).
    FieldKind elementKind = FieldKind::Custom;
    std::type_index valueType = typeid(void);
    // Element type for arrays, target type for Ref, asset type for AssetRef,
    // the enum or record type itself; else the value type.
    std::type_index targetType = typeid(void);
    std::string label;  // "float", "List<Vector3>", "Ref<Door>", "Asset<AudioClip>"
    bool mayHoldRefs = false;

    std::function<void*(void* obj)> address;  // null for properties
    std::function<Json(const void* obj, const JsonWriteContext&)> toJson;
    std::function<bool(void* obj, const Json& value, JsonReadContext&)> fromJson;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* obj, const RefVisitor&)> visitRefs;

    // Default value (from a default-made instance), or null when the class
    // cannot be default-made. Computed on first use.
    const Json& defaultValue() const;

    // Typed access; null when T is not the field's value type or the field
    // is a property.
    template <class T>
    T* Get(void* obj) const {
        if (valueType != typeid(T) || !address) return nullptr;
        return static_cast<T*>(address(obj));
    }

    // Set by the registry.
    const struct TypeInfo* owner = nullptr;
    mutable Json defaultCache;
    mutable bool defaultReady = false;
};

namespace detail {
template <class V>
struct ElementOf {
    using type = V;
    static constexpr bool isArray = false;
};
template <class V, class A>
struct ElementOf<std::vector<V, A>> {
    using type = V;
    static constexpr bool isArray = true;
};
template <class V>
struct TargetOf {
    using type = V;
};
template <class V>
struct TargetOf<Ref<V>> {
    using type = V;
};
template <class V>
struct TargetOf<AssetRef<V>> {
    using type = V;
};

template <class V>
void DescribeField(FieldInfo& f) {
    using Codec = FieldCodec<V>;
    using Elem = typename ElementOf<V>::type;
    f.kind = Codec::kind;
    f.elementKind = ElementOf<V>::isArray ? FieldCodec<Elem>::kind : FieldKind::Custom;
    f.valueType = typeid(V);
    f.targetType = typeid(typename TargetOf<Elem>::type);
    f.label = Codec::Label();
    f.mayHoldRefs = Codec::hasRefs;
}

// A data member field.
template <class T, class V>
FieldInfo MakeMemberField(std::string name, std::function<V&(void*)> ref) {
    using Codec = FieldCodec<V>;
    FieldInfo f;
    f.name = std::move(name);
    DescribeField<V>(f);
    f.address = [ref](void* o) -> void* { return &ref(o); };
    f.toJson = [ref](const void* o, const JsonWriteContext& ctx) {
        return Codec::Write(ref(const_cast<void*>(o)), ctx);
    };
    f.fromJson = [ref](void* o, const Json& j, JsonReadContext& ctx) { return Codec::Read(ref(o), j, ctx); };
    f.copy = [ref](void* dst, const void* src) { ref(dst) = ref(const_cast<void*>(src)); };
    f.visitRefs = [ref](void* o, const RefVisitor& visit) {
        if constexpr (Codec::hasRefs) Codec::VisitRefs(ref(o), visit);
    };
    return f;
}

// A property: getter and setter.
template <class T, class V>
FieldInfo MakePropertyField(std::string name, std::function<V(const void*)> get,
                            std::function<void(void*, const V&)> set) {
    using Codec = FieldCodec<V>;
    FieldInfo f;
    f.name = std::move(name);
    DescribeField<V>(f);
    f.toJson = [get](const void* o, const JsonWriteContext& ctx) { return Codec::Write(get(o), ctx); };
    f.fromJson = [get, set](void* o, const Json& j, JsonReadContext& ctx) {
        V v = get(o);
        if (!Codec::Read(v, j, ctx)) return false;
        set(o, v);
        return true;
    };
    f.copy = [get, set](void* dst, const void* src) { set(dst, get(src)); };
    f.visitRefs = [get, set](void* o, const RefVisitor& visit) {
        if constexpr (Codec::hasRefs) {
            V v = get(o);
            Codec::VisitRefs(v, visit);
            set(o, v);
        }
    };
    return f;
}
}  // namespace detail

}  // namespace engine
