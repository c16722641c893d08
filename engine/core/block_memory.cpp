/*
 * Serves small sizes from 64 KiB blocks, with a pool for each sixteen-byte step and one mutex over
 * them all. An allocation takes the newest freed cell, else cuts one from the current block, else
 * fetches a new block. The size given when freeing selects the pool, so it must match the one
 * allocated.
 */
#include "engine/core/block_memory.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kStep = 16;  // the global allocator's alignment
constexpr std::size_t kLargest = 512;
constexpr std::size_t kBlockBytes = 64 * 1024;

// The link is stored in the freed cell itself; the smallest cell, 16 bytes, has room for it.
struct FreePlace {
    FreePlace* next;
};

struct SizeClass {
    FreePlace* freed = nullptr;  // newest first
    char* next = nullptr;        // unused room of the newest block
    char* end = nullptr;
    std::vector<void*> blocks;
    std::size_t live = 0;
};

struct Blocks {
    std::mutex mutex;
    std::array<SizeClass, kLargest / kStep> sizes;
};

// Never destroyed: components freed during static destruction still find it.
Blocks& TheBlocks() {
    static Blocks* const blocks = new Blocks;
    return *blocks;
}

// Sizes 1 to 16 give 0, 17 gives 1 and 512 gives 31, the last index. Zero would wrap around, so
// callers handle it beforehand.
std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

}  // namespace

void* AllocateInBlocks(std::size_t size) {
    if constexpr (kBlockMemoryDirect) return ::operator new(size);
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cell = (ClassOf(size) + 1) * kStep;
    Blocks& all = TheBlocks();
    std::lock_guard<std::mutex> lock(all.mutex);
    SizeClass& sc = all.sizes[ClassOf(size)];
    void* place;
    if (sc.freed != nullptr) {
        place = sc.freed;
        sc.freed = sc.freed->next;
    } else {
        // A new pool has two null pointers, hence no room, and fetches its first block here. A
        // tail too short for a cell is left unused.
        if (static_cast<std::size_t>(sc.end - sc.next) < cell) {
            // Reserving first means push_back cannot throw and leak the block just allocated.
            sc.blocks.reserve(sc.blocks.size() + 1);
            char* block = static_cast<char*>(::operator new(kBlockBytes));
            sc.blocks.push_back(block);
            sc.next = block;
            sc.end = block + kBlockBytes;
        }
        place = sc.next;
        sc.next += cell;
    }
    ++sc.live;
    return place;
}

void FreeInBlocks(void* place, std::size_t size) noexcept {
    if (place == nullptr) return;
    if constexpr (kBlockMemoryDirect) {
        ::operator delete(place);
        return;
    }
    if (size == 0 || size > kLargest) {
        ::operator delete(place);
        return;
    }
    Blocks& all = TheBlocks();
    std::lock_guard<std::mutex> lock(all.mutex);
    SizeClass& sc = all.sizes[ClassOf(size)];
    if (--sc.live > 0) {
        auto* freed = static_cast<FreePlace*>(place);
        freed->next = sc.freed;
        sc.freed = freed;
        return;
    }
    // The last one of its size: start again from the first block.
    for (std::size_t i = 1; i < sc.blocks.size(); ++i) ::operator delete(sc.blocks[i]);
    // The place being freed came from a block, so at least one exists to keep.
    sc.blocks.resize(1);
    sc.freed = nullptr;
    sc.next = static_cast<char*>(sc.blocks[0]);
    sc.end = sc.next + kBlockBytes;
}

}  // namespace engine::detail
