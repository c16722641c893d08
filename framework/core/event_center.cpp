/*
 * Keeps the event table and its address cache in step, and holds the parts of posting that need no
 * template. A post looks its name up in the cache, falls back to the hashed table, and then runs
 * the handler range it copied from the slot. Whatever replaces or drops a list must also update or
 * clear the cache, and must retire the old list while a post is running.
 */
#include "framework/core/event_center.h"

#include <algorithm>

namespace VyrGame {

namespace detail {

// The separator goes before each name but the first, so no arguments gives "EventHandle<>".
std::string HandleTypeName(std::initializer_list<const std::type_info*> args) {
    std::string name = "EventHandle<";
    bool first = true;
    for (const std::type_info* arg : args) {
        if (!first) name += ", ";
        first = false;
        name += engine::ReadableTypeName(*arg);
    }
    name += ">";
    return name;
}

}  // namespace detail

EventCenter::Entry* EventCenter::Find(std::string_view name) {
    auto it = eventHandles_.find(name);
    return it == eventHandles_.end() ? nullptr : &it->second;
}

const EventCenter::Entry* EventCenter::Find(std::string_view name) const {
    auto it = eventHandles_.find(name);
    return it == eventHandles_.end() ? nullptr : &it->second;
}

EventCenter::Entry& EventCenter::FindOrAdd(std::string_view name) {
    auto it = eventHandles_.find(name);
    if (it == eventHandles_.end()) {
        it = eventHandles_.emplace(std::string(name), Entry{}).first;
        // Elements of an unordered_map keep their address when the table grows, so this pointer
        // and the cache's entry pointers hold until the entry is erased.
        it->second.key = &it->first;
    }
    return it->second;
}

const EventCenter::CacheSlot* EventCenter::LookupSlow(std::string_view name) {
    // Each address maps to one slot: 0x1000 gives slot 0, 0x1008 slot 1, and 0x1100 slot 0 again,
    // where the later name replaces the earlier. An absent name is not cached.
    CacheSlot& slot = cache_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kCacheSlots];
    Entry* entry = Find(name);
    if (entry == nullptr) return nullptr;
    slot = {name.data(), name.size(), entry, entry->type, entry->first, entry->last, {}};
    std::memcpy(slot.head.data(), name.data(), std::min(name.size(), kShortName));
    return &slot;
}

// Callers set entry.type before this call, since the slots copy it here.
void EventCenter::SetList(Entry& entry, std::shared_ptr<const void> list, const void* first, const void* last) {
    // A running post walks the old vector through bare pointers, so dropping the last owner now
    // would free it under the loop.
    if (posting_ > 0 && entry.list) retired_.push_back(std::move(entry.list));
    entry.list = std::move(list);
    entry.first = first;
    entry.last = last;
    for (CacheSlot& slot : cache_) {
        // One name posted from several addresses can fill several slots, so the search does not
        // stop at the first match.
        if (slot.entry != &entry) continue;
        slot.type = entry.type;
        slot.first = first;
        slot.last = last;
    }
}

void EventCenter::PostEvent(std::string_view name) {
    if (observer_) observer_(name, engine::Any());
    const CacheSlot* slot = Lookup(name);
    if (slot == nullptr || slot->first == nullptr) return;
    // Copied out before any handler runs, because a handler may change or clear the slot.
    const void* first = slot->first;
    const void* last = slot->last;
    if (HoldsType<EventHandle<>>(slot->type)) {
        PostScope scope(*this);
        Run<>(first, last);
    } else if (HoldsType<EventHandle<engine::Any>>(slot->type)) {
        PostScope scope(*this);
        Run<engine::Any>(first, last, engine::Any());
    } else {
        throw engine::ProgrammingError("事件" + std::string(name) + "包含着不同类型的委托");
    }
}

void EventCenter::RemoveEvent(std::string_view name) {
    auto it = eventHandles_.find(name);
    if (it == eventHandles_.end()) return;
    // The slots point at the entry, so they are cleared before it is erased.
    ClearCache();
    if (posting_ > 0 && it->second.list) retired_.push_back(std::move(it->second.list));
    eventHandles_.erase(it);
}

void EventCenter::RemoveAllEvent() {
    ClearCache();
    if (posting_ > 0) {
        // A post in progress still finishes its own list after the table is emptied.
        for (auto& [name, entry] : eventHandles_)
            if (entry.list) retired_.push_back(std::move(entry.list));
    }
    eventHandles_.clear();
}

bool EventCenter::HasEvent(std::string_view name) const {
    return Find(name) != nullptr;
}

std::size_t EventCenter::ListenerCount(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? 0 : entry->count;
}

void EventCenter::ThrowAddMismatch(const Entry& entry, const std::string& newType) {
    throw engine::ProgrammingError("尝试添加两种不同类型的委托,委托1为" + entry.typeName + "，委托2为" +
                                   newType);
}

void EventCenter::ThrowRemoveMismatch(std::string_view name, const Entry& entry,
                                      const std::string& givenType) {
    throw engine::ProgrammingError("尝试移除不同类型的事件，事件名" + std::string(name) +
                                   ",已存储的委托类型" + entry.typeName + ",当前事件委托" + givenType);
}

void EventCenter::ThrowPostMismatch(std::string_view name, const Entry& entry) {
    throw engine::ProgrammingError("事件" + std::string(name) + "包含着不同类型的委托" + entry.typeName);
}

}  // namespace VyrGame
