#pragma once
// BetterList<T>: a growable list whose storage is public, so per-frame code
// can read `buffer` directly, iterate to `size`, and refill the list after
// Clear() without allocating.
//
//   buffer  the storage (null until the first add); its length is the
//           capacity. Slots from `size` on hold default values.
//   size    the number of elements in use: buffer[0 .. size-1].
//
// Growth: the first buffer holds 32 elements; a full buffer is replaced by
// one of twice its capacity (at least 32), the elements copied to its start.
// Clear() keeps the buffer; only Release() and ToArray()'s trim drop or
// shrink it. The indexer checks only the buffer's own bounds, not `size`.
// Iteration reads `size` at every step, so shrinking the list while
// iterating stops at the new size. Main thread only; nothing locks.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/programming_error.h"

namespace VyrGame {

template <class T>
class BetterList {
  public:
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    std::shared_ptr<std::vector<T>> buffer;
    int size = 0;

    int Capacity() const { return buffer ? static_cast<int>(buffer->size()) : 0; }

    T& operator[](int i) { return (*CheckedBuffer(i))[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return (*CheckedBuffer(i))[static_cast<std::size_t>(i)]; }

    void Add(const T& item) {
        if (!buffer || size == Capacity()) AllocateMore();
        (*buffer)[static_cast<std::size_t>(size++)] = item;
    }

    // 0 <= index < size inserts before the element at index; any other index
    // appends.
    void Insert(int index, const T& item) {
        if (!buffer || size == Capacity()) AllocateMore();
        if (index >= 0 && index < size) {
            for (int i = size; i > index; --i)
                (*buffer)[static_cast<std::size_t>(i)] = std::move((*buffer)[static_cast<std::size_t>(i - 1)]);
            (*buffer)[static_cast<std::size_t>(index)] = item;
            ++size;
        } else {
            Add(item);
        }
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // First index of an element equal to item, or -1.
    int IndexOf(const T& item) const {
        if (!buffer) return -1;
        for (int i = 0; i < size; ++i)
            if ((*buffer)[static_cast<std::size_t>(i)] == item) return i;
        return -1;
    }

    // Removes the first element equal to item; false when there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    // Only for 0 <= index < size; other indexes do nothing.
    void RemoveAt(int index) {
        if (!buffer || index < 0 || index >= size) return;
        --size;
        for (int i = index; i < size; ++i)
            (*buffer)[static_cast<std::size_t>(i)] = std::move((*buffer)[static_cast<std::size_t>(i + 1)]);
        (*buffer)[static_cast<std::size_t>(size)] = T{};
    }

    // The last element, its slot reset; the default value when empty.
    T Pop() {
        if (!buffer || size <= 0) return T{};
        --size;
        T last = std::move((*buffer)[static_cast<std::size_t>(size)]);
        (*buffer)[static_cast<std::size_t>(size)] = T{};
        return last;
    }

    // size = 0; the buffer and its contents stay.
    void Clear() { size = 0; }
    // Drops the buffer.
    void Release() {
        buffer.reset();
        size = 0;
    }

    // Trims the buffer to exactly `size` elements and returns it: the list's
    // own buffer, shared, not a copy. Null for an empty list.
    std::shared_ptr<std::vector<T>> ToArray() {
        Trim();
        return buffer;
    }

    // Stable bubble sort of the first `size` elements; a pass that swaps
    // nothing ends it. The start of each pass moves up to just before the
    // first swap of the previous one.
    void Sort(const CompareFunc& comparer) {
        if (!buffer || !comparer) return;
        int start = 0;
        const int last = size - 1;
        bool changed = true;
        while (changed && start < last) {
            changed = false;
            for (int i = start; i < last; ++i) {
                T& left = (*buffer)[static_cast<std::size_t>(i)];
                T& right = (*buffer)[static_cast<std::size_t>(i + 1)];
                if (comparer(left, right) > 0) {
                    std::swap(left, right);
                    changed = true;
                } else if (!changed) {
                    start = (i == 0) ? 0 : i - 1;
                }
            }
        }
    }

    // Iteration over buffer[0 .. size-1], reading size at every step.
    class Iterator {
      public:
        Iterator(BetterList* list, int index) : list_(list), index_(index) {}
        T& operator*() const { return (*list_->buffer)[static_cast<std::size_t>(index_)]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        struct End {};
        bool operator==(End) const { return !list_->buffer || index_ >= list_->size; }

      private:
        BetterList* list_;
        int index_;
    };
    Iterator begin() { return Iterator(this, 0); }
    typename Iterator::End end() { return {}; }

  private:
    std::vector<T>* CheckedBuffer(int i) const {
        if (!buffer || i < 0 || i >= Capacity())
            throw engine::ProgrammingError("BetterList: index " + std::to_string(i) + " outside a buffer of " +
                                           std::to_string(Capacity()));
        return buffer.get();
    }

    void AllocateMore() {
        const int capacity = buffer ? std::max(Capacity() * 2, 32) : 32;
        auto next = std::make_shared<std::vector<T>>(static_cast<std::size_t>(capacity));
        // Copied, not moved: an array handed out by ToArray() may still share
        // the old buffer.
        if (buffer) std::copy(buffer->begin(), buffer->begin() + size, next->begin());
        buffer = std::move(next);
    }

    void Trim() {
        if (size <= 0) {
            buffer.reset();
            return;
        }
        if (size < Capacity()) {
            auto next = std::make_shared<std::vector<T>>(buffer->begin(), buffer->begin() + size);
            buffer = std::move(next);
        }
    }
};

}  // namespace VyrGame
