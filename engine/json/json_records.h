#pragma once
// JSON text of records and the plain values around them, through the field
// tables (reflect/field_table.h).
//
// ToJson writes compact text (json::Dump): registered records as objects
// with their fields in declaration order (bases first), dictionaries in
// their enumeration order with their keys as member names, lists as arrays,
// enums as integers, an empty optional as null.
//
// FromJson<T> reads text into a T: members missing from the text keep their
// defaults and unknown members are skipped. An empty text (or white space
// only) gives null for class targets (records, dictionaries, lists, texts,
// optionals) and an error for plain values (numbers, booleans, enums,
// vectors, colours); the text "null" reads the same way. Errors are returned
// with a message, never thrown.
//
// Besides the field kinds of the field tables this adds dictionaries
// (std::map, std::unordered_map and OrderedMap with text or integer keys)
// and std::optional (null when empty). Include this header before
// registering a record that has such fields.

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/json/json_writer.h"
#include "engine/json/ordered_map.h"
#include "engine/reflect/field_table.h"
#include "engine/reflect/type_registry.h"

namespace engine {

// The outcome of a read: ok with a value, ok and null (no value), or an
// error with its message.
template <class T>
struct JsonResult {
    bool ok = false;
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return ok; }
    bool isNull() const { return ok && !value.has_value(); }
};

namespace detail {

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "dictionary keys are texts or integers");
        return std::to_string(key);
    }
}

bool ParseIntegerKey(std::string_view text, long long& out);
bool ParseUnsignedKey(std::string_view text, unsigned long long& out);

template <class K>
bool KeyFromText(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_signed_v<K>) {
        long long v = 0;
        if (!ParseIntegerKey(text, v) || v < static_cast<long long>(std::numeric_limits<K>::min()) ||
            v > static_cast<long long>(std::numeric_limits<K>::max()))
            return false;
        key = static_cast<K>(v);
        return true;
    } else {
        unsigned long long v = 0;
        if (!ParseUnsignedKey(text, v) || v > static_cast<unsigned long long>(std::numeric_limits<K>::max()))
            return false;
        key = static_cast<K>(v);
        return true;
    }
}

// Adapters so one codec serves the three dictionary types.
template <class M, class K, class V>
void DictPut(M& m, K key, V value) {
    if constexpr (requires { m.Set(key, std::move(value)); }) {
        m.Set(key, std::move(value));
    } else {
        m.insert_or_assign(std::move(key), std::move(value));
    }
}

template <class M, class K, class V>
struct DictCodec {
    using Elem = FieldCodec<V>;
    static constexpr FieldKind kind = FieldKind::Custom;
    static constexpr bool hasRefs = Elem::hasRefs;
    static std::string Label() {
        return "Dictionary<" + std::string(std::is_same_v<K, std::string> ? "string" : "int") + "," + Elem::Label() +
               ">";
    }
    static Json Write(const M& m, const JsonWriteContext& ctx) {
        Json out = Json::object();
        for (const auto& [key, value] : m) out[KeyToText(key)] = Elem::Write(value, ctx);
        return out;
    }
    // Reads the whole dictionary or, on an error, keeps the old one.
    static bool Read(M& m, const Json& j, JsonReadContext& ctx) {
        if (j.is_null()) {
            m = M();
            return true;
        }
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        M tmp;
        bool ok = true;
        for (const auto& [text, value] : j.items()) {
            PathScope scope(ctx, text);
            K key{};
            if (!KeyFromText(text, key)) {
                ctx.Error("the key is not an integer");
                ok = false;
                continue;
            }
            V v{};
            if (!Elem::Read(v, value, ctx)) ok = false;
            DictPut(tmp, std::move(key), std::move(v));
        }
        if (!ok) return false;
        m = std::move(tmp);
        return true;
    }
    static void VisitRefs(M& m, const RefVisitor& visit) {
        if constexpr (Elem::hasRefs) {
            for (auto& entry : m) Elem::VisitRefs(entry.second, visit);
        } else {
            (void)m;
            (void)visit;
        }
    }
};

std::string JoinErrors(const JsonReadContext& ctx);

// Targets that read empty text (and "null") as null.
template <class T> struct NullableTarget : std::bool_constant<std::is_class_v<T>> {};
template <> struct NullableTarget<Vector2> : std::false_type {};
template <> struct NullableTarget<Vector3> : std::false_type {};
template <> struct NullableTarget<Vector4> : std::false_type {};
template <> struct NullableTarget<Quaternion> : std::false_type {};
#ifdef ENGINE_HAS_COLOR
template <> struct NullableTarget<Color> : std::false_type {};
#endif

bool IsBlank(std::string_view text);

}  // namespace detail

template <class K, class V> struct HasCustomFieldCodec<std::map<K, V>> : std::true_type {};
template <class K, class V> struct HasCustomFieldCodec<std::unordered_map<K, V>> : std::true_type {};
template <class K, class V> struct HasCustomFieldCodec<OrderedMap<K, V>> : std::true_type {};
template <class V> struct HasCustomFieldCodec<std::optional<V>> : std::true_type {};

template <class K, class V>
struct FieldCodec<std::map<K, V>> : detail::DictCodec<std::map<K, V>, K, V> {};
template <class K, class V>
struct FieldCodec<std::unordered_map<K, V>> : detail::DictCodec<std::unordered_map<K, V>, K, V> {};
template <class K, class V>
struct FieldCodec<OrderedMap<K, V>> : detail::DictCodec<OrderedMap<K, V>, K, V> {};

template <class V>
struct FieldCodec<std::optional<V>> {
    using Elem = FieldCodec<V>;
    static constexpr FieldKind kind = FieldKind::Custom;
    static constexpr bool hasRefs = Elem::hasRefs;
    static std::string Label() { return Elem::Label() + "?"; }
    static Json Write(const std::optional<V>& v, const JsonWriteContext& ctx) {
        return v ? Elem::Write(*v, ctx) : Json();
    }
    static bool Read(std::optional<V>& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        V value = v.value_or(V{});
        if (!Elem::Read(value, j, ctx)) return false;
        v = std::move(value);
        return true;
    }
    static void VisitRefs(std::optional<V>& v, const RefVisitor& visit) {
        if constexpr (Elem::hasRefs) {
            if (v) Elem::VisitRefs(*v, visit);
        } else {
            (void)v;
            (void)visit;
        }
    }
};

// The JSON value of anything with a field codec.
template <class T>
Json ToJsonValue(const T& value) {
    return FieldCodec<T>::Write(value, JsonWriteContext{});
}

// Compact JSON text.
template <class T>
std::string ToJson(const T& value) {
    return json::Dump(ToJsonValue(value));
}

// Reads a parsed value into `target`; on an error the message says what and
// where, and the members read so far stay.
template <class T>
bool FromJsonValue(const Json& j, T& target, std::string& error) {
    JsonReadContext ctx;
    if (!FieldCodec<T>::Read(target, j, ctx)) {
        error = detail::JoinErrors(ctx);
        return false;
    }
    return true;
}

template <class T>
JsonResult<T> FromJson(std::string_view text) {
    JsonResult<T> result;
    constexpr bool nullable = detail::NullableTarget<T>::value;
    if (detail::IsBlank(text)) {
        if constexpr (nullable) {
            result.ok = true;
        } else {
            result.error = "empty JSON text for a value of type " + FieldCodec<T>::Label();
        }
        return result;
    }
    auto parsed = json::Parse(text);
    if (!parsed) {
        result.error = parsed.error;
        return result;
    }
    if (parsed.value.is_null()) {
        if constexpr (nullable) {
            result.ok = true;
        } else {
            result.error = "null JSON for a value of type " + FieldCodec<T>::Label();
        }
        return result;
    }
    T value{};
    if (!FromJsonValue(parsed.value, value, result.error)) return result;
    result.ok = true;
    result.value = std::move(value);
    return result;
}

// Untyped: the parsed tree (null for empty text).
JsonResult<Json> FromJson(std::string_view text);

// A record of a type known at run time, made by its factory. Empty text and
// "null" give null.
JsonResult<std::shared_ptr<void>> FromJson(std::string_view text, const TypeInfo& type);

}  // namespace engine
