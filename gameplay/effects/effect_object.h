#pragma once
// Pooled effect objects (the roots of the "Effects/<name>" templates).
//   EffectObject   plays skeletal animations on the skeleton of its child
//                  "anim" through its own controller; `id` is the template
//                  name it was made from.
//   UIClickObject  the tap effect: its child "anim" grows from scale 0 to 1
//                  over 0.3 s (in-quad) at every play.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/core/base_object.h"

namespace VyrGame {
class SKAnimCtl;
}

namespace Brinmor4 {

class EffectObject : public VyrGame::BaseObject {
  public:
    EffectObject();
    ~EffectObject() override;

    const std::string& id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    VyrGame::SKAnimCtl* animCtl() const { return _animCtl.get(); }

    virtual void PlayAnim(const std::string& name, std::function<void()> onComplete);
    virtual void Set(engine::Transform* parent, const engine::Vector3& localPos, const engine::Vector3& localScale,
                     const engine::Vector3& localEuler);
    void ClearAnim() { OnClearAnim(); }

  protected:
    void OnAwake() override;
    virtual void OnClearAnim();

    std::unique_ptr<VyrGame::SKAnimCtl> _animCtl;
    std::string _id;
};

class UIClickObject : public EffectObject {
  public:
    engine::Ref<engine::Transform> bg;

    void Play(std::function<void()> onComplete);
    void Set(engine::Transform* parent, const engine::Vector3& localPos, const engine::Vector3& localScale,
             const engine::Vector3& localEuler) override;

  protected:
    void OnAwake() override;
    void OnClearAnim() override;
};

}  // namespace Brinmor4
