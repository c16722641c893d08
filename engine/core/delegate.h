#pragma once
// Delegates and immutable delegate lists.
//
// A Delegate<Args...> is a callable with an identity, so that a handler can
// be removed by making it anew:
//   - bound to an object and a member function: two delegates are equal when
//     the object and the member function are equal (Delegate(this, &X::OnHit)
//     made twice gives two equal delegates);
//   - bound to a free function: equal when the function is;
//   - made from a lambda or another callable: equal when made with the same
//     DelegateToken; a lambda delegate made without a token gets a fresh one,
//     so it equals only its own copies.
// A member delegate made from a raw pointer does not own its object (the
// owner unsubscribes before it dies); one made from a shared_ptr keeps the
// object alive for as long as the delegate exists.
//
// DelegateList<Args...> is an ordered list held as an immutable value: adding
// and removing build a new vector, so a run that has begun keeps the list it
// started with, whatever its handlers add or remove meanwhile.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Identity of a lambda delegate.
class DelegateToken {
  public:
    // A token no other call returns.
    static DelegateToken New();
    std::uint64_t Id() const { return id_; }
    friend bool operator==(DelegateToken a, DelegateToken b) { return a.id_ == b.id_; }

  private:
    explicit DelegateToken(std::uint64_t id) : id_(id) {}
    std::uint64_t id_;
};

namespace detail {

// What makes two delegates equal, independent of their argument types.
struct DelegateKey {
    enum class Kind : std::uint8_t { None, Member, Free, Token };
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    Kind kind = Kind::None;
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, kMethodBytes> method{};
    std::uint64_t token = 0;

    template <class M>
    void SetMethod(M m) {
        static_assert(sizeof(M) <= kMethodBytes, "member or function pointer larger than expected");
        std::memcpy(method.data(), &m, sizeof(M));
        methodType = &typeid(M);
    }

    friend bool operator==(const DelegateKey& a, const DelegateKey& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case Kind::None:
                return true;
            case Kind::Token:
                return a.token == b.token;
            case Kind::Member:
            case Kind::Free:
                return a.target == b.target && *a.methodType == *b.methodType && a.method == b.method;
        }
        return false;
    }
};

// How a delegate passes one argument on to what it calls: arithmetic values,
// enumerations and pointers by value, everything else by const reference.
template <class A>
using CallForm = std::conditional_t<std::is_arithmetic_v<A> || std::is_enum_v<A> || std::is_pointer_v<A>, A, const A&>;

// Whether a non-virtual member function may be called as a plain function
// taking the object first: the Itanium C++ ABI on x86-64 passes `this` as the
// first argument and lays a member function pointer out as {address, object
// offset}, a virtual one with an odd address field.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(_MSC_VER)
inline constexpr bool kPlainMemberCalls = true;
#else
inline constexpr bool kPlainMemberCalls = false;
#endif

}  // namespace detail

template <class... Args>
class Delegate {
  public:
    using Invoker = std::function<void(const Args&...)>;

    // The null delegate: calling it does nothing.
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Bound to an object (not owned) and one of its member functions.
    template <class U, class T, class... P>
    requires(sizeof...(P) == sizeof...(Args) && std::is_base_of_v<T, U>)
        Delegate(U* object, void (T::*method)(P...)) {
        T* target = object;
        key_.kind = detail::DelegateKey::Kind::Member;
        key_.target = static_cast<const void*>(target);
        key_.SetMethod(method);
        call_ = &CallMember<T, decltype(method)>;
        BindPlain<P...>(target, method);
    }
    template <class U, class T, class... P>
    requires(sizeof...(P) == sizeof...(Args) && std::is_base_of_v<T, U>)
        Delegate(const U* object, void (T::*method)(P...) const) {
        const T* target = object;
        key_.kind = detail::DelegateKey::Kind::Member;
        key_.target = static_cast<const void*>(target);
        key_.SetMethod(method);
        call_ = &CallMember<const T, decltype(method)>;
        BindPlain<P...>(target, method);
    }

    // Bound to a shared object, which the delegate keeps alive.
    template <class U, class T, class... P>
    requires(sizeof...(P) == sizeof...(Args) && std::is_base_of_v<T, U>)
        Delegate(const std::shared_ptr<U>& object, void (T::*method)(P...)) {
        std::shared_ptr<T> target = object;
        key_.kind = detail::DelegateKey::Kind::Member;
        key_.target = static_cast<const void*>(target.get());
        key_.SetMethod(method);
        call_ = &CallMember<T, decltype(method)>;
        BindPlain<P...>(target.get(), method);
        owner_ = std::move(target);
    }

    // Bound to a free (or static member) function.
    template <class... P>
    requires(sizeof...(P) == sizeof...(Args)) Delegate(void (*function)(P...)) {
        if (function == nullptr) return;
        key_.kind = detail::DelegateKey::Kind::Free;
        key_.SetMethod(function);
        call_ = &CallFree<decltype(function)>;
    }

    // A callable identified by `token`.
    template <class F>
    requires std::is_invocable_v<F&, const Args&...> Delegate(DelegateToken token, F&& callable) {
        key_.kind = detail::DelegateKey::Kind::Token;
        key_.token = token.Id();
        invoke_ = Invoker(std::forward<F>(callable));
        if (invoke_) call_ = &CallInvoker;
    }

    // A callable with a fresh token: equal only to its own copies.
    template <class F>
    requires(std::is_invocable_v<F&, const Args&...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>) explicit Delegate(F&& callable)
        : Delegate(DelegateToken::New(), std::forward<F>(callable)) {}

    explicit operator bool() const {
        return key_.kind == detail::DelegateKey::Kind::Member || key_.kind == detail::DelegateKey::Kind::Free ||
               static_cast<bool>(invoke_);
    }

    void operator()(const Args&... args) const {
        call_(object_ != nullptr ? object_ : const_cast<Delegate*>(this), args...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.key_ == b.key_; }

    // The object a member delegate is bound to, or nullptr.
    const void* Target() const {
        return key_.kind == detail::DelegateKey::Kind::Member ? key_.target : nullptr;
    }

  private:
    // What a call runs: call_(object_, args...) when object_ is set (a
    // non-virtual member function called as a plain function on its object),
    // else call_(this delegate, args...) through one of the thunks below,
    // which read the target and the method from the key. Lambdas and other
    // callables go through invoke_. The null delegate runs CallNothing.
    using Call = void (*)(void*, detail::CallForm<Args>...);

    template <class T, class M>
    static void CallMember(void* self, detail::CallForm<Args>... args) {
        const Delegate& d = *static_cast<const Delegate*>(self);
        M method;
        std::memcpy(&method, d.key_.method.data(), sizeof(M));
        (static_cast<T*>(const_cast<void*>(d.key_.target))->*method)(args...);
    }
    template <class F>
    static void CallFree(void* self, detail::CallForm<Args>... args) {
        const Delegate& d = *static_cast<const Delegate*>(self);
        F function;
        std::memcpy(&function, d.key_.method.data(), sizeof(F));
        function(args...);
    }
    static void CallInvoker(void* self, detail::CallForm<Args>... args) {
        static_cast<const Delegate*>(self)->invoke_(args...);
    }
    static void CallNothing(void*, detail::CallForm<Args>...) {}

    // Calls a non-virtual method straight, when each of its parameters is
    // the form the call passes (so the plain call passes them alike).
    template <class... P, class T, class M>
    void BindPlain(T* target, M method) {
        if constexpr (detail::kPlainMemberCalls && (std::is_same_v<P, detail::CallForm<Args>> && ...)) {
            struct Bits {
                std::uintptr_t address;
                std::ptrdiff_t offset;
            };
            static_assert(sizeof(M) == sizeof(Bits));
            Bits bits;
            std::memcpy(&bits, &method, sizeof(Bits));
            if (target == nullptr || (bits.address & 1) != 0) return;
            call_ = reinterpret_cast<Call>(bits.address);
            object_ = static_cast<char*>(const_cast<void*>(static_cast<const void*>(target))) + bits.offset;
        }
    }

    Call call_ = &CallNothing;
    void* object_ = nullptr;
    detail::DelegateKey key_;
    Invoker invoke_;
    std::shared_ptr<const void> owner_;  // a shared target, kept alive
};

// Deduction from a member or free function: Delegate(this, &X::OnFail) with
// OnFail(const std::string&) is a Delegate<std::string>.
template <class U, class T, class... P>
Delegate(U*, void (T::*)(P...)) -> Delegate<std::remove_cvref_t<P>...>;
template <class U, class T, class... P>
Delegate(const U*, void (T::*)(P...) const) -> Delegate<std::remove_cvref_t<P>...>;
template <class U, class T, class... P>
Delegate(std::shared_ptr<U>, void (T::*)(P...)) -> Delegate<std::remove_cvref_t<P>...>;
template <class... P>
Delegate(void (*)(P...)) -> Delegate<std::remove_cvref_t<P>...>;

template <class... Args>
class DelegateList {
  public:
    using Handler = Delegate<Args...>;
    using List = std::vector<Handler>;
    using Snapshot = std::shared_ptr<const List>;

    DelegateList() = default;
    explicit DelegateList(Snapshot list) : list_(std::move(list)) {}

    // The list as stored now; a run should hold it for its whole length.
    const Snapshot& Get() const { return list_; }
    bool Empty() const { return !list_ || list_->empty(); }
    std::size_t Size() const { return list_ ? list_->size() : 0; }

    // Stores a new list with the handler appended (duplicates allowed).
    void Add(Handler handler) { list_ = Added(list_, std::move(handler)); }
    // Stores a new list without the last entry equal to the handler; returns
    // false (and keeps the stored list) when there is none.
    bool Remove(const Handler& handler) {
        Snapshot next;
        if (!Removed(list_, handler, next)) return false;
        list_ = std::move(next);
        return true;
    }
    void Clear() { list_.reset(); }

    // Runs every handler of the stored list in order. An exception from a
    // handler ends the run and reaches the caller.
    void Invoke(const Args&... args) const { Run(list_, args...); }

    static Snapshot Added(const Snapshot& list, Handler handler) {
        auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        next->push_back(std::move(handler));
        return next;
    }
    // Sets `out` to the list without the last entry equal to `handler`; false
    // when no entry is equal. An emptied list becomes nullptr (no handler).
    static bool Removed(const Snapshot& list, const Handler& handler, Snapshot& out) {
        if (!list) return false;
        for (std::size_t i = list->size(); i-- > 0;) {
            if ((*list)[i] == handler) {
                if (list->size() == 1) {
                    out.reset();
                    return true;
                }
                auto next = std::make_shared<List>();
                next->reserve(list->size() - 1);
                next->insert(next->end(), list->begin(), list->begin() + static_cast<std::ptrdiff_t>(i));
                next->insert(next->end(), list->begin() + static_cast<std::ptrdiff_t>(i) + 1, list->end());
                out = std::move(next);
                return true;
            }
        }
        return false;
    }
    static void Run(Snapshot list, const Args&... args) {
        if (!list) return;
        for (const Handler& handler : *list) handler(args...);
    }

  private:
    Snapshot list_;
};

}  // namespace engine
