#pragma once
// Ref<T>: a generation-checked handle to an engine object (scene object or
// component). A Ref reads false once its object has been removed, so
// "missing" always means null or destroyed. Between Destroy and the
// end-of-frame removal the object stays usable and destroyRequested() is
// true. Keep Refs (or instance ids), never raw pointers, across frames.
//
// Equality is identity: two Refs are equal when they were taken from the same
// object (or are both empty). `ref == nullptr` tests liveness, as does
// `!ref`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

// Thrown when code dereferences a Ref whose object is null or destroyed. The
// engine catches it around hooks and routine steps like any other exception.
class MissingObjectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Generation of each object slot. A slot's generation changes when its
// object is removed, which invalidates every Ref taken from it. Constant
// initialised (std::vector's default constructor is constexpr), so Refs are
// safe to use during static initialisation.
inline std::vector<std::uint32_t> g_slotGenerations;

inline bool SlotAlive(std::uint32_t index, std::uint32_t gen) {
    return index < g_slotGenerations.size() && g_slotGenerations[index] == gen;
}
std::uint32_t SlotIndexOf(const Object& o);
std::uint32_t SlotGenerationOf(const Object& o);
bool DestroyRequestedOf(const Object& o);
[[noreturn]] void ThrowMissing(const std::type_info& type);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    // From a live object (null gives an empty Ref).
    Ref(T* p) { Reset(p); }   // NOLINT(google-explicit-constructor)
    Ref(T& p) { Reset(&p); }  // NOLINT(google-explicit-constructor)

    // Ref<Derived> converts to Ref<Base>.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : ptr_(other.ptr_), index_(other.index_), gen_(other.gen_) {}

    // The object, or null when empty or destroyed.
    T* get() const { return (ptr_ != nullptr && detail::SlotAlive(index_, gen_)) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    // Throws MissingObjectError when the object is gone.
    T* operator->() const {
        T* p = get();
        if (p == nullptr) detail::ThrowMissing(typeid(T));
        return p;
    }
    T& operator*() const { return *operator->(); }

    // True from Destroy until the object is removed; false when missing.
    bool destroyRequested() const {
        T* p = get();
        return p != nullptr && detail::DestroyRequestedOf(*p);
    }

    // Checked downcast (or cross-cast); empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (U* u = dynamic_cast<U*>(get())) {
            r.ptr_ = u;
            r.index_ = index_;
            r.gen_ = gen_;
        }
        return r;
    }

    // True when taken from the same object (both empty counts as same).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        if (ptr_ == nullptr || o.ptr_ == nullptr) return ptr_ == nullptr && o.ptr_ == nullptr;
        return index_ == o.index_ && gen_ == o.gen_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Identity for hashing (stable for the Ref's life).
    std::uint64_t identity() const { return ptr_ == nullptr ? 0 : ((std::uint64_t(gen_) << 32) | index_); }
    void reset() {
        ptr_ = nullptr;
        index_ = 0;
        gen_ = 0;
    }

  private:
    template <class U>
    friend class Ref;

    void Reset(T* p) {
        if (p == nullptr) return;
        const Object& o = *p;
        ptr_ = p;
        index_ = detail::SlotIndexOf(o);
        gen_ = detail::SlotGenerationOf(o);
    }

    T* ptr_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}(r.identity());
    }
};
