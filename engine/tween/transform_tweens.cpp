/*
 * Builds tweens that drive a transform's position, scale or rotation. Plain moves hand
 * TweenProperty a getter for the start value and a setter for each new one. Punches and shakes
 * instead fill an OffsetBinding with three callbacks over one shared base value: capture stores
 * it, apply writes the base with an offset, and restore writes the base alone. The base is first
 * read at the call, so capture has to run before the other two if the property has changed since.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/component_tween.h"

namespace engine {

std::shared_ptr<ValueTween<Vector3>> TweenLocalPosition(Transform& t, const Vector3& to, float duration) {
    return TweenProperty<Vector3>(
        t, to, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}

std::shared_ptr<ValueTween<float>> TweenLocalPositionX(Transform& t, float to, float duration) {
    return TweenProperty<float>(
        t, to, duration, [](Transform& x) { return x.localPosition().x; },
        [](Transform& x, const float& v) {
            // Reads the whole vector anew on each call, so y and z keep what others have written
            // since. A copy kept from the start would undo a Y tween running beside this one.
            Vector3 p = x.localPosition();
            p.x = v;
            x.SetLocalPosition(p);
        });
}

std::shared_ptr<ValueTween<float>> TweenLocalPositionY(Transform& t, float to, float duration) {
    return TweenProperty<float>(
        t, to, duration, [](Transform& x) { return x.localPosition().y; },
        [](Transform& x, const float& v) {
            Vector3 p = x.localPosition();
            p.y = v;
            x.SetLocalPosition(p);
        });
}

std::shared_ptr<ValueTween<Vector3>> TweenPosition(Transform& t, const Vector3& to, float duration) {
    return TweenProperty<Vector3>(
        t, to, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}

std::shared_ptr<ValueTween<Vector3>> TweenLocalScale(Transform& t, const Vector3& to, float duration) {
    return TweenProperty<Vector3>(
        t, to, duration, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

std::shared_ptr<ValueTween<Vector3>> TweenLocalScale(Transform& t, float to, float duration) {
    return TweenLocalScale(t, Vector3(to, to, to), duration);
}

std::shared_ptr<ValueTween<Quaternion>> TweenLocalRotation(Transform& t, const Quaternion& to,
                                                           float duration) {
    return TweenProperty<Quaternion>(
        t, to, duration, [](Transform& x) { return x.localRotation(); },
        [](Transform& x, const Quaternion& q) { x.SetLocalRotation(q); });
}

std::shared_ptr<PunchTween> PunchLocalScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                                            float elasticity) {
    // The callbacks outlive this call, so they hold a Ref and test it before each use.
    Ref<Transform> ref(&t);
    // Held by pointer because each lambda has its own copy of what it captures: a base held by
    // value and refreshed in capture would not reach apply and restore.
    auto base = std::make_shared<Vector3>(t.localScale());
    OffsetBinding b;
    b.capture = [ref, base] {
        if (ref) *base = ref->localScale();
    };
    // The offset is added to the base, not to the current scale, so offsets do not pile up: base 1
    // with offsets 0.5 and then -0.2 gives 1.5 and then 0.8.
    b.apply = [ref, base](const Vector3& o) {
        if (ref) ref->SetLocalScale(*base + o);
    };
    b.restore = [ref, base] {
        if (ref) ref->SetLocalScale(*base);
    };
    return Punch(std::move(b), punch, duration, vibrato, elasticity, ref);
}

std::shared_ptr<ShakeTween> ShakeLocalRotation(Transform& t, float duration, float strength, int vibrato,
                                               float randomness, bool fade) {
    return ShakeLocalRotation(t, duration, Vector3(0.0f, 0.0f, strength), vibrato, randomness, fade);
}

std::shared_ptr<ShakeTween> ShakeLocalRotation(Transform& t, float duration, const Vector3& strength,
                                               int vibrato, float randomness, bool fade) {
    Ref<Transform> ref(&t);
    auto base = std::make_shared<Quaternion>(t.localRotation());
    OffsetBinding b;
    b.capture = [ref, base] {
        if (ref) *base = ref->localRotation();
    };
    // The offset stands on the right of the product, so it turns about the axes of the base
    // rotation, not the parent's.
    b.apply = [ref, base](const Vector3& degrees) {
        if (ref) ref->SetLocalRotation(*base * Quaternion::Euler(degrees));
    };
    b.restore = [ref, base] {
        if (ref) ref->SetLocalRotation(*base);
    };
    return Shake(std::move(b), duration, strength, vibrato, randomness, fade, ref);
}

}  // namespace engine
