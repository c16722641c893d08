#pragma once
// A map that keeps its keys in insertion order. Assigning to a key that is
// present keeps its place; a key that was removed and comes back goes last.
// Lookups are by hash; iteration runs in key order of first insertion.
// Iterators and references stay valid until their element is erased. The
// entries live in the engine's blocks (block_memory.h): entries inserted one
// after another lie side by side, so a walk over a large map reads memory in
// order.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/block_memory.h"

namespace engine {

template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Eq = std::equal_to<Key>>
class OrderedMap {
public:
    using value_type = std::pair<const Key, Value>;
    using List = std::list<value_type, BlockAllocator<value_type>>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<Key, Value>> items) {
        for (const auto& [k, v] : items) Set(k, v);
    }
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // Moving a std::list keeps its element addresses, so the index stays valid.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    bool Contains(const Key& key) const { return index_.find(key) != index_.end(); }

    iterator Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.cend() : const_iterator(it->second);
    }

    // Pointer to the value, or nullptr when the key is absent.
    Value* Get(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const Value* Get(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    // Inserts at the end or replaces the value in place. True when inserted.
    template <typename V>
    bool Set(const Key& key, V&& value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::forward<V>(value);
            return false;
        }
        items_.emplace_back(key, std::forward<V>(value));
        index_.emplace(key, std::prev(items_.end()));
        return true;
    }

    // The value of the key, inserted last with a default value when absent.
    Value& operator[](const Key& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return it->second->second;
        items_.emplace_back(key, Value{});
        index_.emplace(key, std::prev(items_.end()));
        return items_.back().second;
    }

    // True when the key was present.
    bool Erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        items_.erase(it->second);
        index_.erase(it);
        return true;
    }
    iterator Erase(const_iterator pos) {
        index_.erase(pos->first);
        return items_.erase(pos);
    }

    void Clear() {
        index_.clear();
        items_.clear();
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(items_.size());
        for (const auto& item : items_) keys.push_back(item.first);
        return keys;
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Equal when they hold the same keys with equal values in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

private:
    void CopyFrom(const OrderedMap& other) {
        for (const auto& [k, v] : other.items_) Set(k, v);
    }

    List items_;
    std::unordered_map<Key, iterator, Hash, Eq> index_;
};

}  // namespace engine
