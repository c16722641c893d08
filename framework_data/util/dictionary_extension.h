#pragma once
// DictionaryExtension: null-tolerant dictionary access. The dictionary is
// given by pointer; a null dictionary reads as empty and ignores writes.
// Works with any map offering find, erase and insert_or_assign
// (std::map, std::unordered_map).

#include <utility>

namespace VyrGame {

class DictionaryExtension {
  public:
    DictionaryExtension() = delete;

    // Sets the value of k, adding the key when absent.
    template <class Map, class K, class V>
    static void SetData(Map* dictionary, const K& k, V&& v) {
        if (dictionary == nullptr) return;
        dictionary->insert_or_assign(k, std::forward<V>(v));
    }

    // The value of k, or defaultValue when the dictionary is null or lacks k.
    template <class Map, class K>
    static typename Map::mapped_type GetData(const Map* dictionary, const K& k,
                                             const typename Map::mapped_type& defaultValue) {
        if (dictionary == nullptr) return defaultValue;
        auto it = dictionary->find(k);
        return it == dictionary->end() ? defaultValue : it->second;
    }

    // Removes k when the dictionary exists and holds it.
    template <class Map, class K>
    static void RemoveData(Map* dictionary, const K& k) {
        if (dictionary == nullptr) return;
        auto it = dictionary->find(k);
        if (it != dictionary->end()) dictionary->erase(it);
    }
};

}  // namespace VyrGame
