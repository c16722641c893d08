#pragma once
// TweenTarget: what a tween is "of", for killing by target and for dying
// with its object. A target is one of:
// - an engine object (scene object or component), held as a Ref: the tween
//   is killed without completion once the object has been destroyed;
// - any other address (a plain framework object, a field), by identity only;
// - a number chosen by the caller (TweenTarget::Id).
// An empty target matches nothing.
//
// Passing a pointer picks the object form for engine objects and the address
// form for everything else.

#include <cstddef>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class TweenTarget {
  public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}                             // NOLINT(google-explicit-constructor)
    TweenTarget(const Object* object) { SetObject(object); }   // NOLINT(google-explicit-constructor)
    TweenTarget(const Object& object) { SetObject(&object); }  // NOLINT(google-explicit-constructor)
    template <class T>
    TweenTarget(const Ref<T>& ref)  // NOLINT(google-explicit-constructor)
        : kind_(ref.identity() == 0 ? Kind::None : Kind::Object), key_(ref.identity()), ref_(ref) {}
    TweenTarget(const void* address)  // NOLINT(google-explicit-constructor)
        : kind_(address == nullptr ? Kind::None : Kind::Address),
          key_(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address))) {}

    static TweenTarget Id(std::uint64_t id) {
        TweenTarget t;
        t.kind_ = Kind::Id;
        t.key_ = id;
        return t;
    }

    bool empty() const { return kind_ == Kind::None; }
    // An object target whose object has been destroyed.
    bool gone() const { return kind_ == Kind::Object && !ref_.alive(); }
    // The object, or null (not an object target, or destroyed).
    Object* object() const { return ref_.get(); }

    // Same target; empty targets are equal to nothing, not even each other.
    bool operator==(const TweenTarget& o) const {
        return kind_ != Kind::None && kind_ == o.kind_ && key_ == o.key_;
    }

  private:
    enum class Kind { None, Object, Address, Id };

    void SetObject(const Object* object) {
        if (object == nullptr) return;
        ref_ = Ref<Object>(const_cast<Object*>(object));
        kind_ = Kind::Object;
        key_ = ref_.identity();
    }

    Kind kind_ = Kind::None;
    std::uint64_t key_ = 0;
    Ref<Object> ref_;
};

}  // namespace engine
