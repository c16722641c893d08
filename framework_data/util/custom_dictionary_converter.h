#pragma once
// CustomDictionaryConverter<TKey, TValue>: the JSON form of a dictionary as
// a list of pairs, one object {"Key": ..., "Value": ...} per entry in the
// dictionary's order. Reading builds a new dictionary in array order; JSON
// null gives none, and a repeated key, a missing member or a value of the
// wrong kind fails with a message (nothing is thrown).

#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/json/ordered_map.h"

namespace VyrGame {

template <class TKey, class TValue>
class CustomDictionaryConverter {
  public:
    using Dictionary = engine::OrderedMap<TKey, TValue>;
    using Json = nlohmann::ordered_json;

    struct ReadResult {
        bool ok = false;
        std::optional<Dictionary> value;  // none for JSON null
        std::string error;
    };

    // True exactly for the dictionary type TKey -> TValue.
    template <class T>
    static constexpr bool CanConvert() {
        return std::is_same_v<T, Dictionary>;
    }

    static Json WriteJson(const Dictionary& value) {
        Json out = Json::array();
        for (const auto& [k, v] : value) {
            Json pair = Json::object();
            pair["Key"] = k;
            pair["Value"] = v;
            out.push_back(std::move(pair));
        }
        return out;
    }

    static ReadResult ReadJson(const Json& reader) {
        ReadResult result;
        if (reader.is_null()) {
            result.ok = true;
            return result;
        }
        if (!reader.is_array()) {
            result.error = "expected an array of key-value pairs";
            return result;
        }
        Dictionary dictionary;
        for (std::size_t i = 0; i < reader.size(); ++i) {
            const Json& pair = reader[i];
            if (!pair.is_object() || !pair.contains("Key") || !pair.contains("Value")) {
                result.error = "entry " + std::to_string(i) + " is not a {\"Key\", \"Value\"} object";
                return result;
            }
            try {
                TKey key = pair["Key"].template get<TKey>();
                if (dictionary.Contains(key)) {
                    result.error = "entry " + std::to_string(i) + " repeats a key";
                    return result;
                }
                dictionary.Set(std::move(key), pair["Value"].template get<TValue>());
            } catch (const nlohmann::json::exception& e) {
                result.error = "entry " + std::to_string(i) + ": " + e.what();
                return result;
            }
        }
        result.ok = true;
        result.value = std::move(dictionary);
        return result;
    }
};

}  // namespace VyrGame
