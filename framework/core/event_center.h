#pragma once
// A table of named events. Each name holds one list of handlers of one
// handler type; posting a name runs its list with zero to three arguments.
//
// Handler types are exact: EventHandle<float>, EventHandle<engine::Any> and
// EventHandle<std::string> are three types, and one name cannot mix them.
// EventHandle<engine::Any> is the untyped form: it hears a parameterless post
// with a null box and a one-argument post of any type with the value boxed.
// A type mismatch is a programming error and raises engine::ProgrammingError;
// the stored list is left as it was.
//
// Lists are immutable values (see engine/core/delegate.h): a post runs the
// list stored when it began, so handlers added or removed by a handler take
// effect from the next post. A handler that throws ends the post and the
// exception reaches the poster.
//
// A name stays in the table, with no handler, after its last handler is
// removed, until RemoveEvent or RemoveAllEvent.
//
// Posting is cheap: a name passed again from the same storage (the
// EventName constants, a string the caller keeps) is found through a small
// cache by its address (and checked against the stored name) instead of
// being hashed; the cache slot holds the list's type and where its handlers
// lie, and a post runs them in place. A list that is replaced while a post
// runs is kept until the outermost post returns.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/any.h"
#include "engine/core/delegate.h"
#include "engine/core/programming_error.h"

namespace VyrGame {

// EventHandle<> takes no argument, EventHandle<T> one, and so on up to three.
template <class... Args>
using EventHandle = engine::Delegate<Args...>;

namespace detail {
// The argument type a post of a T is typed as: text literals post as
// std::string, everything else as its decayed type.
template <class T>
struct EventArg {
    using type = std::decay_t<T>;
};
template <class T>
requires std::is_same_v < std::decay_t<T>,
const char* > || std::is_same_v<std::decay_t<T>, char*> struct EventArg<T> { using type = std::string; };
template <>
struct EventArg<std::string_view> {
    using type = std::string;
};
template <class T>
using EventArgT = typename EventArg<T>::type;

// "EventHandle<float, int>", as written in error messages.
std::string HandleTypeName(std::initializer_list<const std::type_info*> args);
template <class... Args>
std::string HandleTypeName() {
    return HandleTypeName({&typeid(Args)...});
}
}  // namespace detail

class EventCenter {
  public:
    EventCenter() = default;
    EventCenter(const EventCenter&) = delete;
    EventCenter& operator=(const EventCenter&) = delete;

    template <class... Args>
    requires(sizeof...(Args) <= 3) void AddListener(std::string_view name, EventHandle<Args...> handler);

    template <class... Args>
    requires(sizeof...(Args) <= 3) void RemoveListener(std::string_view name,
                                                       const EventHandle<Args...>& handler);

    void PostEvent(std::string_view name);
    template <class T>
    void PostEvent(std::string_view name, const T& value);
    template <class T1, class T2>
    void PostEvent(std::string_view name, const T1& value1, const T2& value2);
    template <class T1, class T2, class T3>
    void PostEvent(std::string_view name, const T1& value1, const T2& value2, const T3& value3);

    // Drops the name with all its handlers.
    void RemoveEvent(std::string_view name);
    // Empties the table.
    void RemoveAllEvent();

    // Whether the name is in the table (with or without handlers).
    bool HasEvent(std::string_view name) const;
    // Number of entries in the name's list; 0 when absent or without handler.
    std::size_t ListenerCount(std::string_view name) const;

    // One observer that sees every post before its handlers run, whether the
    // name has handlers or not: the name and the first argument boxed (null
    // for a post without argument). For tools that record what was posted
    // (the walkthrough runner); none by default, an empty function removes it.
    using PostObserver = std::function<void(std::string_view name, const engine::Any& firstArg)>;
    void SetPostObserver(PostObserver observer) { observer_ = std::move(observer); }

  private:
    struct Entry {
        std::shared_ptr<const void> list;  // const std::vector<EventHandle<...>>, null when no handler
        const std::type_info* type = nullptr;
        std::string typeName;
        std::size_t count = 0;
        const std::string* key = nullptr;  // the table's own copy of the name
        // The handlers of `list` (first to one past the last), null when no handler.
        const void* first = nullptr;
        const void* last = nullptr;
    };
    // A name's storage (address and length) last seen for an entry, with a
    // copy of the name's first bytes: a short name is checked against the
    // slot alone, a longer one against the table's key. The slot repeats the
    // entry's type and handler range (kept equal by SetList), so a post reads
    // one line before it calls the first handler.
    static constexpr std::size_t kShortName = 16;
    struct alignas(64) CacheSlot {
        const char* data = nullptr;
        std::size_t size = 0;
        Entry* entry = nullptr;
        const std::type_info* type = nullptr;
        const void* first = nullptr;
        const void* last = nullptr;
        std::array<char, kShortName> head{};
    };
    static constexpr std::size_t kCacheSlots = 32;
    // Counts the posts under way; lists replaced meanwhile wait in retired_.
    class PostScope {
      public:
        explicit PostScope(EventCenter& center) : center_(center) { ++center_.posting_; }
        ~PostScope() {
            if (--center_.posting_ == 0 && !center_.retired_.empty()) center_.retired_.clear();
        }
        PostScope(const PostScope&) = delete;
        PostScope& operator=(const PostScope&) = delete;

      private:
        EventCenter& center_;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    Entry& FindOrAdd(std::string_view name);
    // Find through the address cache (posts): the slot of the name's entry,
    // or nullptr when the name is not in the table.
    const CacheSlot* Lookup(std::string_view name) {
        const CacheSlot& slot = cache_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kCacheSlots];
        if (slot.entry != nullptr && slot.data == name.data() && slot.size == name.size() &&
            SameText(name.size() <= kShortName ? slot.head.data() : slot.entry->key->data(), name.data(),
                     name.size()))
            return &slot;
        return LookupSlow(name);
    }
    const CacheSlot* LookupSlow(std::string_view name);
    // Names of up to sixteen bytes are compared in place, as two words that
    // may overlap (each read lies inside the n bytes); longer ones by memcmp.
    static bool SameText(const char* a, const char* b, std::size_t n) {
        if (n >= 8) {
            if (n > 16) return std::memcmp(a, b, n) == 0;
            return (Word<std::uint64_t>(a) ^ Word<std::uint64_t>(b)) == 0 &&
                   (Word<std::uint64_t>(a + n - 8) ^ Word<std::uint64_t>(b + n - 8)) == 0;
        }
        if (n >= 4) {
            return (Word<std::uint32_t>(a) ^ Word<std::uint32_t>(b)) == 0 &&
                   (Word<std::uint32_t>(a + n - 4) ^ Word<std::uint32_t>(b + n - 4)) == 0;
        }
        if (n == 0) return true;
        return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
    }
    template <class W>
    static W Word(const char* p) {
        W w;
        std::memcpy(&w, p, sizeof(W));
        return w;
    }
    // Replaces an entry's list (a vector of EventHandle<Args...>, or null),
    // keeping the old one alive while a post runs, and brings the cache
    // slots of the entry up to date.
    template <class... Args>
    void SetList(Entry& entry, std::shared_ptr<const std::vector<EventHandle<Args...>>> list) {
        const void* first = list ? list->data() : nullptr;
        const void* last = list ? list->data() + list->size() : nullptr;
        SetList(entry, std::shared_ptr<const void>(std::move(list)), first, last);
    }
    void SetList(Entry& entry, std::shared_ptr<const void> list, const void* first, const void* last);
    void ClearCache() { cache_ = {}; }

    template <class H>
    static bool HoldsType(const std::type_info* type) {
        return type == &typeid(H) || *type == typeid(H);
    }
    template <class... Args>
    static void Run(const void* first, const void* last, const Args&... args) {
        const auto* end = static_cast<const EventHandle<Args...>*>(last);
        for (const auto* handler = static_cast<const EventHandle<Args...>*>(first); handler != end; ++handler)
            (*handler)(args...);
    }
    template <class V>
    void PostOne(std::string_view name, const V& value);
    // The parts of a post kept out of its usual path: the observer, and a
    // list whose type is not the post's own (a type seen under two
    // addresses, the untyped form, a mismatch).
    template <class V>
    [[gnu::noinline]] void Observe(std::string_view name, const V& value) {
        observer_(name, engine::Any(value));
    }
    template <class V>
    [[gnu::noinline]] void PostToOtherType(std::string_view name, const CacheSlot& slot, const V& value);

    [[noreturn]] static void ThrowAddMismatch(const Entry& entry, const std::string& newType);
    [[noreturn]] static void ThrowRemoveMismatch(std::string_view name, const Entry& entry,
                                                 const std::string& givenType);
    [[noreturn]] static void ThrowPostMismatch(std::string_view name, const Entry& entry);

    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> eventHandles_;
    PostObserver observer_;
    std::array<CacheSlot, kCacheSlots> cache_{};
    int posting_ = 0;
    std::vector<std::shared_ptr<const void>> retired_;
};

template <class... Args>
requires(sizeof...(Args) <= 3) void EventCenter::AddListener(std::string_view name,
                                                             EventHandle<Args...> handler) {
    using List = std::vector<EventHandle<Args...>>;
    Entry& entry = FindOrAdd(name);
    if (entry.list && *entry.type != typeid(EventHandle<Args...>)) {
        ThrowAddMismatch(entry, detail::HandleTypeName<Args...>());
    }
    auto current = std::static_pointer_cast<const List>(entry.list);
    auto next = engine::DelegateList<Args...>::Added(current, std::move(handler));
    if (!entry.list) {
        entry.type = &typeid(EventHandle<Args...>);
        entry.typeName = detail::HandleTypeName<Args...>();
    }
    SetList<Args...>(entry, std::move(next));
    ++entry.count;
}

template <class... Args>
requires(sizeof...(Args) <= 3) void EventCenter::RemoveListener(std::string_view name,
                                                                const EventHandle<Args...>& handler) {
    using List = std::vector<EventHandle<Args...>>;
    Entry* entry = Find(name);
    if (entry == nullptr || !entry->list) return;
    if (*entry->type != typeid(EventHandle<Args...>)) {
        ThrowRemoveMismatch(name, *entry, detail::HandleTypeName<Args...>());
    }
    typename engine::DelegateList<Args...>::Snapshot next;
    if (!engine::DelegateList<Args...>::Removed(std::static_pointer_cast<const List>(entry->list), handler,
                                                next)) {
        return;
    }
    if (!next) {
        entry->type = nullptr;
        entry->typeName.clear();
    }
    SetList<Args...>(*entry, std::move(next));
    --entry->count;
}

template <class V>
void EventCenter::PostOne(std::string_view name, const V& value) {
    if (observer_) Observe(name, value);
    const CacheSlot* slot = Lookup(name);
    if (slot == nullptr || slot->first == nullptr) return;
    if (slot->type != &typeid(EventHandle<V>)) {
        PostToOtherType(name, *slot, value);
        return;
    }
    const void* first = slot->first;
    const void* last = slot->last;
    PostScope scope(*this);
    Run<V>(first, last, value);
}

template <class V>
void EventCenter::PostToOtherType(std::string_view name, const CacheSlot& slot, const V& value) {
    const void* first = slot.first;
    const void* last = slot.last;
    if (HoldsType<EventHandle<V>>(slot.type)) {
        PostScope scope(*this);
        Run<V>(first, last, value);
    } else if (HoldsType<EventHandle<engine::Any>>(slot.type)) {
        PostScope scope(*this);
        Run<engine::Any>(first, last, engine::Any(value));
    } else {
        ThrowPostMismatch(name, *slot.entry);
    }
}

template <class T>
void EventCenter::PostEvent(std::string_view name, const T& value) {
    using V = detail::EventArgT<T>;
    if constexpr (std::is_same_v<V, T>) {
        PostOne<V>(name, value);
    } else {
        PostOne<V>(name, V(value));
    }
}

template <class T1, class T2>
void EventCenter::PostEvent(std::string_view name, const T1& value1, const T2& value2) {
    using V1 = detail::EventArgT<T1>;
    using V2 = detail::EventArgT<T2>;
    if (observer_) observer_(name, engine::Any(V1(value1)));
    const CacheSlot* slot = Lookup(name);
    if (slot == nullptr || slot->first == nullptr) return;
    if (!HoldsType<EventHandle<V1, V2>>(slot->type)) ThrowPostMismatch(name, *slot->entry);
    const void* first = slot->first;
    const void* last = slot->last;
    PostScope scope(*this);
    Run<V1, V2>(first, last, V1(value1), V2(value2));
}

template <class T1, class T2, class T3>
void EventCenter::PostEvent(std::string_view name, const T1& value1, const T2& value2, const T3& value3) {
    using V1 = detail::EventArgT<T1>;
    using V2 = detail::EventArgT<T2>;
    using V3 = detail::EventArgT<T3>;
    if (observer_) observer_(name, engine::Any(V1(value1)));
    const CacheSlot* slot = Lookup(name);
    if (slot == nullptr || slot->first == nullptr) return;
    if (!HoldsType<EventHandle<V1, V2, V3>>(slot->type)) ThrowPostMismatch(name, *slot->entry);
    const void* first = slot->first;
    const void* last = slot->last;
    PostScope scope(*this);
    Run<V1, V2, V3>(first, last, V1(value1), V2(value2), V3(value3));
}

}  // namespace VyrGame
