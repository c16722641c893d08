/*
 * Gives each object its instance id and a slot with a generation number, and takes the slot back
 * when the object goes. A handle that stored slot and generation can tell a dead object by a
 * mismatch, even after the slot serves a new one. The counters and the free list are plain shared
 * state without locks.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/reflect/type_registry.h"

namespace engine {

namespace {
// Slots freed by removed objects, reused with a new generation.
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
int g_nextInstanceId = 1;
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {
    auto& gens = detail::g_slotGenerations;
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(gens.size());
        gens.push_back(1);
    }
    gen_ = gens[slot_];
}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    if (removed_) return;
    removed_ = true;
    auto& gens = detail::g_slotGenerations;
    // Raising the generation before the slot is reused makes old handles stale: an object with
    // generation 1 leaves 2 for the slot's next owner.
    if (slot_ < gens.size() && gens[slot_] == gen_) {
        ++gens[slot_];
        if (gens[slot_] == 0) gens[slot_] = 1;  // wrapped: 0 is never a live generation
        FreeSlots().push_back(slot_);
    }
}

const TypeInfo* Object::typeInfo() const {
    return TypeRegistry::Instance().Find(typeid(*this));
}

std::string Object::typeName() const {
    return TypeNameOf(typeid(*this));
}

std::string Object::LogName() const {
    return name() + " (" + typeName() + ")";
}

namespace detail {
std::uint32_t SlotIndexOf(const Object& o) {
    return o.slot_;
}
std::uint32_t SlotGenerationOf(const Object& o) {
    // Slots start at generation 1 and skip 0 on wrapping, so 0 matches no live object.
    return o.removed_ ? 0 : o.gen_;
}
bool DestroyRequestedOf(const Object& o) {
    return o.destroyRequested();
}
[[noreturn]] void ThrowMissing(const std::type_info& type) {
    throw MissingObjectError("The " + TypeNameOf(type) + " is missing (null or destroyed)");
}
}  // namespace detail

}  // namespace engine
