#pragma once
// SerializableDictionary<TKey, TValue>: a dictionary that scene and settings
// data can hold. The data stores two lists, `_keys` and `_values`; the
// working copy is `_dictionary` (insertion order).
//
//   Get(key)          the value, or the default value for a missing key
//   Set(key, value)   writes the working dictionary only (the lists catch
//                     up before the next save)
//   Add(key, value)   adds to the dictionary and appends to both lists; a
//                     key already present logs an error and changes nothing
//   Remove(key)       drops the key's first equal value from the value list,
//                     the key from the key list and from the dictionary
//   OnBeforeSerialize rebuilds both lists from the dictionary, in order
//   OnAfterDeserialize builds a new dictionary from the pairs (keys[i],
//                     values[i]) for i below the shorter list's length; a
//                     repeated key logs an error and its first pair is kept
// As a field of a registered class it is written as {"_keys": [...],
// "_values": [...]} (the lists rebuilt first) and read back the same way,
// OnAfterDeserialize running after the read.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/ordered_map.h"
#include "engine/log/log.h"
#include "engine/reflect/field_table.h"

namespace VyrGame {

template <class TKey, class TValue>
class SerializableDictionary {
  public:
    std::vector<TKey> _keys;
    std::vector<TValue> _values;
    engine::OrderedMap<TKey, TValue> _dictionary;

    int Count() const { return static_cast<int>(_dictionary.Size()); }

    TValue Get(const TKey& key) const {
        const TValue* v = _dictionary.Get(key);
        return v == nullptr ? TValue{} : *v;
    }
    void Set(const TKey& key, TValue value) { _dictionary.Set(key, std::move(value)); }

    std::vector<TKey> GetKey() const { return _keys; }

    bool Add(const TKey& key, const TValue& value) {
        if (_dictionary.Contains(key)) {
            engine::Log::Error("SerializableDictionary.Add: the key is already present");
            return false;
        }
        _dictionary.Set(key, value);
        _keys.push_back(key);
        _values.push_back(value);
        return true;
    }

    bool Remove(const TKey& key) {
        const TValue* v = _dictionary.Get(key);
        if (v == nullptr) return false;
        auto value = std::find(_values.begin(), _values.end(), *v);
        if (value != _values.end()) _values.erase(value);
        auto k = std::find(_keys.begin(), _keys.end(), key);
        if (k != _keys.end()) _keys.erase(k);
        _dictionary.Erase(key);
        return true;
    }

    bool ContainsKey(const TKey& key) const { return _dictionary.Contains(key); }

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [k, v] : _dictionary) {
            _keys.push_back(k);
            _values.push_back(v);
        }
    }

    void OnAfterDeserialize() {
        engine::OrderedMap<TKey, TValue> rebuilt;
        const std::size_t n = std::min(_keys.size(), _values.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (rebuilt.Contains(_keys[i])) {
                engine::Log::Error("SerializableDictionary: repeated key at entry " + std::to_string(i) +
                                   "; the first is kept");
                continue;
            }
            rebuilt.Set(_keys[i], _values[i]);
        }
        _dictionary = std::move(rebuilt);
    }
};

}  // namespace VyrGame

namespace engine {

template <class K, class V>
struct HasCustomFieldCodec<VyrGame::SerializableDictionary<K, V>> : std::true_type {};

template <class K, class V>
struct FieldCodec<VyrGame::SerializableDictionary<K, V>> {
    using Dict = VyrGame::SerializableDictionary<K, V>;
    static constexpr FieldKind kind = FieldKind::Custom;
    static constexpr bool hasRefs = false;
    static std::string Label() {
        return "SerializableDictionary<" + FieldCodec<K>::Label() + ", " + FieldCodec<V>::Label() + ">";
    }
    static Json Write(const Dict& d, const JsonWriteContext& ctx) {
        Dict copy;
        copy._dictionary = d._dictionary;
        copy.OnBeforeSerialize();
        Json out = Json::object();
        out["_keys"] = FieldCodec<std::vector<K>>::Write(copy._keys, ctx);
        out["_values"] = FieldCodec<std::vector<V>>::Write(copy._values, ctx);
        return out;
    }
    static bool Read(Dict& d, const Json& j, JsonReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object with _keys and _values");
            return false;
        }
        bool ok = true;
        if (j.contains("_keys")) ok = FieldCodec<std::vector<K>>::Read(d._keys, j["_keys"], ctx) && ok;
        if (j.contains("_values")) ok = FieldCodec<std::vector<V>>::Read(d._values, j["_values"], ctx) && ok;
        d.OnAfterDeserialize();
        return ok;
    }
    static void VisitRefs(Dict&, const RefVisitor&) {}
};

}  // namespace engine
