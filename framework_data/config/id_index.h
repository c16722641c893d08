#pragma once
// A compact hash index from text ids to positions in a list the caller
// keeps (the id of each position is read back through `idAt`). Open
// addressing in one flat array, so a lookup touches one slot and one list
// entry; tables with a hundred thousand rows load without a node per row.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace VyrGame {

class IdIndex {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Room for `count` ids without growing.
    void Reserve(std::size_t count) {
        if (SlotsFor(count) > slots_.size()) Rehash(SlotsFor(count));
    }
    void Clear() {
        slots_.clear();
        count_ = 0;
    }
    std::size_t Size() const { return count_; }

    // The position of id, or npos.
    template <class IdAt>
    std::size_t Find(std::string_view id, const IdAt& idAt) const {
        if (slots_.empty()) return npos;
        const std::uint32_t hash = Hash(id);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position == 0) return npos;
            if (slot.hash == hash && idAt(slot.position - 1) == id) return slot.position - 1;
        }
    }

    // Adds id at `position` unless it is present. Returns the position the
    // id has afterwards and whether it was added.
    template <class IdAt>
    std::pair<std::size_t, bool> Insert(std::string_view id, std::size_t position, const IdAt& idAt) {
        return Insert(id, Hash(id), position, idAt);
    }
    // The same with the id's Hash computed beforehand.
    template <class IdAt>
    std::pair<std::size_t, bool> Insert(std::string_view id, std::uint32_t hash, std::size_t position,
                                        const IdAt& idAt) {
        if (SlotsFor(count_ + 1) > slots_.size()) Rehash(SlotsFor(count_ + 1));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.position == 0) {
                slot = {hash, static_cast<std::uint32_t>(position + 1)};
                ++count_;
                return {position, true};
            }
            if (slot.hash == hash && idAt(slot.position - 1) == id) return {slot.position - 1, false};
        }
    }

    // The hash Insert and Find use for an id.
    static std::uint32_t Hash(std::string_view id) {
        const std::size_t h = std::hash<std::string_view>{}(id);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    // Where the first slot of a hash lies (null while the index is empty).
    // Bulk inserts hand it to __builtin_prefetch a few ids ahead: the slots
    // are scattered over an array far larger than the caches, and waiting
    // for each one dominates a load. (The prefetch belongs in the caller: a
    // helper that only prefetches counts as free of effects, and the
    // compiler drops calls to it.)
    const void* SlotAddress(std::uint32_t hash) const {
        return slots_.empty() ? nullptr : slots_.data() + (hash & (slots_.size() - 1));
    }

  private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;  // position + 1; 0 marks an empty slot
    };

    // A power of two with the count filling at most three quarters of it
    // (linear probing stays short; the array is a large part of a big
    // table's memory).
    static std::size_t SlotsFor(std::size_t count) {
        std::size_t slots = 16;
        while (slots / 4 * 3 < count) slots *= 2;
        return slots;
    }
    void Rehash(std::size_t slotCount) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(slotCount, Slot{});
        const std::size_t mask = slotCount - 1;
        for (const Slot& slot : old) {
            if (slot.position == 0) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].position != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace VyrGame
