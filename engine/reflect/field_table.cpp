/*
 * Holds the untemplated half of the field codecs: turning references, enums, records and floats
 * into JSON and back, and following references inside records. The enum and record helpers look a
 * std::type_index up in the TypeRegistry, and the record ones then go through that type's fields,
 * whose codecs may call back into these helpers for nested records. Problems are reported through
 * JsonReadContext::Error, which prefixes the path that PathScope maintains.
 */
#include "engine/reflect/field_table.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"

namespace engine {

std::string_view ToString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Array:
            return "array";
        case FieldKind::Record:
            return "record";
        case FieldKind::Ref:
            return "ref";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::Custom:
            return "custom";
    }
    return "custom";
}

void JsonReadContext::Error(std::string_view problem) {
    if (path.empty()) {
        errors.emplace_back(problem);
    } else {
        errors.push_back(path + ": " + std::string(problem));
    }
}

const Json& FieldInfo::defaultValue() const {
    if (!defaultReady) {
        // Set before the instance is made, so a nested request for this default returns the still
        // null cache instead of recursing. It also stays set when the class cannot be made, which
        // keeps null as the answer.
        defaultReady = true;
        if (owner != nullptr && owner->create != nullptr) {
            void* proto = owner->create();
            defaultCache = toJson(proto, JsonWriteContext{});
            owner->destroy(proto);
        }
    }
    return defaultCache;
}

namespace detail {

// Remembers the length of the path before appending, so the destructor can cut it back. Scopes
// have to end in reverse order, as locals do. Reading x of the third element of items builds
// items, items[2], then items[2].x.
PathScope::PathScope(JsonReadContext& ctx, std::string_view member, bool index)
    : ctx_(ctx), oldSize_(ctx.path.size()) {
    if (index) {
        ctx_.path += "[";
        ctx_.path += member;
        ctx_.path += "]";
    } else {
        if (!ctx_.path.empty()) ctx_.path += ".";
        ctx_.path += member;
    }
}

PathScope::~PathScope() {
    ctx_.path.resize(oldSize_);
}

// Tries the object itself, then its scene object if it is a component, then that object's
// components in order, and returns the first that cast accepts. A component given to a field of
// another component type can thus resolve to a sibling.
Object* ConvertRefTarget(Object* value, const std::type_info& target,
                         const std::function<Object*(Object*)>& cast) {
    (void)target;
    if (value == nullptr) return nullptr;
    if (Object* o = cast(value)) return o;
    SceneObject* owner = dynamic_cast<SceneObject*>(value);
    if (owner == nullptr) {
        if (auto* c = dynamic_cast<Component*>(value)) {
            owner = &c->sceneObject();
            if (Object* o = cast(owner)) return o;
        }
    }
    if (owner != nullptr) {
        for (Component* c : owner->components())
            if (Object* o = cast(c)) return o;
    }
    return nullptr;
}

Json WriteRef(const Ref<Object>& r, const JsonWriteContext& ctx) {
    if (ctx.writeRef) return ctx.writeRef(r);
    if (!r) return nullptr;
    Json j = Json::object();
    j["ref"] = r->instanceId();
    return j;
}

Ref<Object> ReadRef(const Json& j, JsonReadContext& ctx) {
    if (j.is_null()) return {};
    // The resolver takes over for everything but null, which has already become an empty Ref.
    if (ctx.resolveRef) return ctx.resolveRef(j);
    // Without a resolver, {"ref": n} names a live instance id.
    if (j.is_object()) {
        auto it = j.find("ref");
        if (it != j.end() && it->is_number_integer()) {
            World* w = World::Current();
            Object* o = w ? w->FindById(it->get<int>()) : nullptr;
            if (o == nullptr)
                ctx.Error("no object with instance id " + std::to_string(it->get<std::int64_t>()));
            return Ref<Object>(o);
        }
    }
    ctx.Error("expected a reference");
    return {};
}

bool EnumFromJson(std::type_index type, std::int64_t& out, const Json& j, JsonReadContext& ctx) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    if (j.is_number_integer()) {
        // A number is taken as it is, without a check against the members, so it works even for an
        // enum that is not registered; a name needs the registry.
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        if (t != nullptr && t->EnumValueOf(name, out)) return true;
        ctx.Error("unknown member " + name + " of " + EnumLabel(type));
        return false;
    }
    ctx.Error("expected an enum member name or number");
    return false;
}

std::string EnumLabel(std::type_index type) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    return t ? t->simpleName : std::string("enum");
}

Json RecordToJson(std::type_index type, const void* obj, const JsonWriteContext& ctx) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    // An unregistered type is written as null, whereas RecordFromJson reports it as an error.
    if (t == nullptr) return nullptr;
    return FieldsToJson(*t, obj, ctx);
}

bool RecordFromJson(std::type_index type, void* obj, const Json& j, JsonReadContext& ctx) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    if (t == nullptr) {
        ctx.Error("record type is not registered");
        return false;
    }
    return FieldsFromJson(*t, obj, j, ctx);
}

void RecordVisitRefs(std::type_index type, void* obj, const RefVisitor& visit) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    if (t != nullptr) VisitRefs(*t, obj, visit);
}

// True means that references are possible, not that there are some: a record codec sets hasRefs
// whatever the record holds, so a nested record without references still counts here.
bool RecordHasRefs(std::type_index type) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    if (t == nullptr) return false;
    for (const FieldInfo* f : t->AllFields())
        if (f->mayHoldRefs) return true;
    return false;
}

std::string RecordLabel(std::type_index type) {
    const TypeInfo* t = TypeRegistry::Instance().Find(type);
    return t ? t->simpleName : std::string("record");
}

// JSON has no NaN or infinity, so three exact strings stand for them. When the result is false,
// out is left alone.
bool ReadFloatLike(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (s == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return false;
}

Json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // Widening 0.1f straight to double would write 0.10000000149011612. The shortest text that
    // identifies the float is 0.1, and parsing that as a double writes 0.1, which still converts
    // back to the same float.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// All or nothing: values go into tmp, and out changes only after the last one is read. tmp holds
// four floats, so n may be at most 4.
bool ReadFloats(const Json& j, const char* const* names, float* out, int n, JsonReadContext& ctx) {
    float tmp[4];
    // Starting from the current values keeps members that an object leaves out: {"y": 5} read over
    // (1, 2, 3) gives (1, 5, 3). An array has to give all n.
    for (int i = 0; i < n; ++i) tmp[i] = out[i];
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) {
            ctx.Error("expected " + std::to_string(n) + " numbers");
            return false;
        }
        for (int i = 0; i < n; ++i) {
            double d;
            if (!ReadFloatLike(j[static_cast<std::size_t>(i)], d)) {
                ctx.Error("expected a number at index " + std::to_string(i));
                return false;
            }
            tmp[i] = static_cast<float>(d);
        }
    } else if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            double d;
            if (!ReadFloatLike(*it, d)) {
                ctx.Error(std::string("expected a number for ") + names[i]);
                return false;
            }
            tmp[i] = static_cast<float>(d);
        }
    } else {
        ctx.Error("expected an object or an array of numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) out[i] = tmp[i];
    return true;
}

// Members come out in the order of names, as ordered_json keeps insertion order.
Json WriteFloats(const char* const* names, const float* in, int n) {
    Json j = Json::object();
    for (int i = 0; i < n; ++i) j[names[i]] = FloatToJson(in[i]);
    return j;
}

}  // namespace detail
}  // namespace engine
