#pragma once
// The pooled effects.
//   ResTool     caches the "Effects/<name>" templates (a missing one is
//               remembered as empty, with one error line) and makes copies.
//   EffectPool  the pool of effect objects by template name: an idle effect
//               of the wanted name is reused before a new copy is made; idle
//               effects wait, inactive, under "CacheRoot" (kept across scene
//               loads) until "ClearPoolCache".
//   EffectTool  the effects the game plays; each goes back to the pool when
//               its animation or tween ends. A missing template or missing
//               "LevelRoot/Effect" logs one error per name and plays nothing.
//   UiClickObjCtrl  plays the tap effect at every press of the primary
//               pointer button.

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "gameplay/effects/effect_object.h"
#include "gameplay/effects/object_pool.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace Brinmor4 {

class ResTool {
  public:
    static ResTool& Instance();
    // A new copy of the template, parented nowhere; null when it is missing.
    engine::SceneObject* Create(const std::string& name);
    void Internal_Clear() { _templateDic.clear(); }

  private:
    std::map<std::string, std::shared_ptr<engine::Template>> _templateDic;
};

class EffectPool : public IDUsePool<engine::Ref<EffectObject>> {
  public:
    void SetTemplateName(std::string name) { _templateName = std::move(name); }
    engine::Ref<EffectObject> DoSpawn(const std::string& key) {
        _templateName = key;
        return Spawn();
    }
    engine::Transform* root();

  protected:
    bool IsValid(const engine::Ref<EffectObject>& obj) override { return obj->id() == _templateName; }
    engine::Ref<EffectObject> CreateInstance() override;
    void OnObjectSpawned(const engine::Ref<EffectObject>& obj) override;
    void OnObjectDeSpawned(const engine::Ref<EffectObject>& obj) override;
    void DestroyInstance(const engine::Ref<EffectObject>& obj) override;

  private:
    std::string _templateName;
    engine::Ref<engine::Transform> _root;
};

class EffectTool {
  public:
    static EffectPool& Pool();
    static void PlayGetProp(const engine::Vector3& worldPos);
    static void PlayUseProp(const engine::Vector3& worldPos);
    static void PlayGasTypeOne(engine::Transform* parent, float zEuler);
    static void PlayGasTypeTwo(engine::Transform* parent, float zEuler);
    static void PlayUiClick(const engine::Vector2& localPos);
    static void Preload(const std::string& name, int count);
    static void Clear() { Pool().Release(); }
    // Installs the prop effects into the props' hooks.
    static void InstallPropEffects();
    // Forgets the pool and the templates (tests: a fresh process).
    static void Internal_Reset();

  private:
    static void PlayProp(const engine::Vector3& worldPos, const char* anim);
    static void PlayGas(engine::Transform* parent, float zEuler, const char* anim);
};

class UiClickObjCtrl : public engine::Component {
  protected:
    void OnUpdate() override;
};

}  // namespace Brinmor4
