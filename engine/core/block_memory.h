#pragma once
// Where small objects that are walked in the order they were made live:
// components (their class's operator new and delete, see Component) and the
// entries of an OrderedMap (BlockAllocator). Each is placed in blocks kept
// per size (sixteen-byte steps up to 512 bytes; larger ones come from the
// global allocator), so objects of one size made one after another sit side
// by side, and a walk in creation order (the frame's update passes, a save
// store's members) walks memory in order. Freed places are reused, newest
// first; a size whose objects are all gone gives its blocks back but one.
// Safe to use from any thread. Builds with the address sanitizer use the
// global allocator throughout, so it still sees every use of a freed object.

#include <cstddef>
#include <new>

namespace engine {

namespace detail {

// True in builds with the address sanitizer: every place comes from the
// global allocator.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBlockMemoryDirect = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kBlockMemoryDirect = true;
#else
inline constexpr bool kBlockMemoryDirect = false;
#endif
#else
inline constexpr bool kBlockMemoryDirect = false;
#endif

void* AllocateInBlocks(std::size_t size);
// size is the one given to AllocateInBlocks for the same place.
void FreeInBlocks(void* place, std::size_t size) noexcept;

}  // namespace detail

// A node-based container's allocator placing its nodes in the blocks (one
// node at a time; arrays go to the global allocator).
template <class T>
struct BlockAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the blocks align places to the global allocator's step");
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}  // implicit: rebinding

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(detail::AllocateInBlocks(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) {
            detail::FreeInBlocks(p, sizeof(T));
        } else {
            ::operator delete(p);
        }
    }

    template <class U>
    friend bool operator==(const BlockAllocator&, const BlockAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine
