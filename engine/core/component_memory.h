#pragma once
// Where components live in memory. Every component (its class's operator new
// and delete, see Component) is placed in blocks kept per size (sixteen-byte
// steps up to 512 bytes; larger ones come from the global allocator), so
// components made one after another of one class sit side by side, and the
// frame's update passes, which walk them in creation order, walk memory in
// order. Freed places are reused, newest first; a size whose components are all
// gone gives its blocks back but one. Safe to use from any thread.
// Builds with the address sanitizer use the global allocator throughout, so
// it still sees every use of a freed component.

#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
// size is the one given to AllocateComponent for the same place.
void FreeComponent(void* place, std::size_t size) noexcept;

}  // namespace engine::detail
