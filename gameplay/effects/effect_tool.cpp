/*
 * Plays short effects from one shared pool and returns each to it when it ends. A play function
 * spawns by template name, places the effect and starts it with a callback that despawns it; when
 * the pool needs a new instance, CreateInstance gets a copy from ResTool, which keeps the loaded
 * templates. Missing templates or parents are logged once and the play is skipped. UiClickObjCtrl
 * feeds mouse presses into the tap effect.
 */
#include "gameplay/effects/effect_tool.h"

#include <set>

#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "framework/core/visitor.h"
#include "game/utility/game_utility.h"
#include "gameplay/props/prop_effect_hooks.h"

namespace Brinmor4 {

namespace {
// Names already reported missing, so each is logged once.
std::set<std::string>& Reported() {
    // Callers prefix the names with "template:", "object:" or "parent:", so the same name can be
    // reported once for each kind of problem.
    static std::set<std::string> names;
    return names;
}
void ReportOnce(const std::string& name, const std::string& message) {
    if (Reported().insert(name).second) engine::Log::Error(message);
}
std::unique_ptr<EffectPool>& ThePool() {
    static std::unique_ptr<EffectPool> pool;
    return pool;
}
}  // namespace

ResTool& ResTool::Instance() {
    static ResTool tool;
    return tool;
}

engine::SceneObject* ResTool::Create(const std::string& name) {
    auto it = _templateDic.find(name);
    if (it == _templateDic.end()) {
        auto loaded = engine::Resources::Load<engine::Template>("Effects/" + name);
        // A failed load is stored as well, so a missing template is not searched for again at
        // every play.
        it = _templateDic.emplace(name, loaded).first;
    }
    if (!it->second) {
        ReportOnce("template:" + name, "EffectTool: no effect template \"Effects/" + name + "\"");
        return nullptr;
    }
    return engine::Instantiate(it->second);
}

engine::Transform* EffectPool::root() {
    if (!_root) {
        engine::SceneObject* cache = engine::SceneObject::Create("CacheRoot");
        // Pooled objects wait under this root, so they outlive a scene change instead of going
        // with the level they were played in.
        engine::KeepAcrossLoads(cache);
        _root = engine::Ref<engine::Transform>(&cache->transform());
    }
    return _root.get();
}

engine::Ref<EffectObject> EffectPool::CreateInstance() {
    engine::SceneObject* copy = ResTool::Instance().Create(_templateName);
    if (copy == nullptr) return {};
    auto* effect = copy->GetComponent<EffectObject>();
    if (effect == nullptr) {
        ReportOnce("object:" + _templateName,
                   "EffectTool: the template \"Effects/" + _templateName + "\" holds no effect object");
        // The copy is already in the scene and nobody else holds it, so it is removed before
        // giving up.
        engine::Destroy(copy);
        return {};
    }
    effect->SetId(_templateName);
    return engine::Ref<EffectObject>(effect);
}

// Undoes the deactivation made when the object was last despawned.
void EffectPool::OnObjectSpawned(const engine::Ref<EffectObject>& obj) { obj->sceneObject().SetActive(true); }

void EffectPool::OnObjectDeSpawned(const engine::Ref<EffectObject>& obj) {
    // Moves the object out of the level's or the UI's hierarchy, so that destroying its former
    // parent does not take it along.
    obj->sceneObject().transform().SetParent(root(), true);
    // Clearing also prepares the next play: the tap effect goes back to scale 0 here.
    obj->ClearAnim();
    obj->sceneObject().SetActive(false);
}

void EffectPool::DestroyInstance(const engine::Ref<EffectObject>& obj) {
    if (obj) engine::Destroy(&obj->sceneObject());
}

EffectPool& EffectTool::Pool() {
    if (!ThePool()) ThePool() = std::make_unique<EffectPool>();
    return *ThePool();
}

void EffectTool::Internal_Reset() {
    // The next Pool() call builds a fresh pool, and with the reported names cleared a missing
    // template is logged again.
    ThePool().reset();
    ResTool::Instance().Internal_Clear();
    Reported().clear();
}

void EffectTool::PlayProp(const engine::Vector3& worldPos, const char* anim) {
    engine::SceneObject* parent = engine::SceneObject::Find("LevelRoot/Effect");
    if (parent == nullptr) {
        ReportOnce("parent:LevelRoot/Effect", "EffectTool: the scene has no \"LevelRoot/Effect\"");
        return;
    }
    engine::Ref<EffectObject> effect = Pool().DoSpawn("GetOrUseProp");
    if (!effect) return;
    // Set takes a local position, so the parent's world position is subtracted: a point at (3, 5,
    // 0) under a parent at (0, 2, 0) becomes (3, 3, 0). This holds while the parent is neither
    // rotated nor scaled.
    effect->Set(&parent->transform(), worldPos - parent->transform().position(), engine::Vector3(1, 1, 1),
                engine::Vector3());
    // The callback holds its own copy of the reference and tests it, since the effect may be gone
    // before its animation ends.
    effect->PlayAnim(anim, [effect] {
        if (effect) Pool().Despawn(effect);
    });
}

void EffectTool::PlayGetProp(const engine::Vector3& worldPos) { PlayProp(worldPos, "click2"); }

void EffectTool::PlayUseProp(const engine::Vector3& worldPos) { PlayProp(worldPos, "click"); }

void EffectTool::PlayGas(engine::Transform* parent, float zEuler, const char* anim) {
    engine::Ref<EffectObject> effect = Pool().DoSpawn("Gas");
    if (!effect) return;
    // Sits 0.3 below the parent's origin, in the parent's own units, and is turned around z only.
    effect->Set(parent, engine::Vector3(0, -0.3f, 0), engine::Vector3(1, 1, 1), engine::Vector3(0, 0, zEuler));
    effect->PlayAnim(anim, [effect] {
        if (effect) Pool().Despawn(effect);
    });
}

void EffectTool::PlayGasTypeOne(engine::Transform* parent, float zEuler) { PlayGas(parent, zEuler, "gas1"); }

void EffectTool::PlayGasTypeTwo(engine::Transform* parent, float zEuler) { PlayGas(parent, zEuler, "gas2"); }

void EffectTool::PlayUiClick(const engine::Vector2& localPos) {
    engine::Transform* layer = VyrGame::Visitor::TopPopUiLayer.get();
    if (layer == nullptr) return;
    engine::Ref<EffectObject> effect = Pool().DoSpawn("UiClick");
    // The cast gives null both for a failed spawn and for a template with another kind of effect;
    // only the latter has something to hand back to the pool.
    auto* click = dynamic_cast<UIClickObject*>(effect.get());
    if (click == nullptr) {
        if (effect) Pool().Despawn(effect);
        return;
    }
    click->Set(layer, engine::Vector3(localPos.x, localPos.y, 0), engine::Vector3(1, 1, 1), engine::Vector3());
    click->Play([effect] {
        if (effect) Pool().Despawn(effect);
    });
}

void EffectTool::Preload(const std::string& name, int count) {
    // The pool is shared by all templates, so the name must be set before Preload to tell it which
    // one to copy.
    Pool().SetTemplateName(name);
    Pool().Preload(count);
}

void EffectTool::InstallPropEffects() {
    // Props reach these effects through function pointers, so this has to run before a prop's
    // effect is to be seen.
    PropEffectHooks::playGetProp = &EffectTool::PlayGetProp;
    PropEffectHooks::playUseProp = &EffectTool::PlayUseProp;
}

void UiClickObjCtrl::OnUpdate() {
    // True only in the frame the button goes down, so holding it does not spawn an effect per
    // frame.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = VyrGame::Visitor::SceneCamera();
    if (camera == nullptr) return;
    engine::Vector3 world = camera->ScreenToWorld(engine::Input::mousePosition());
    // The canvas position is added before the conversion; without a canvas the camera's point is
    // used as it is.
    if (auto* rect = VyrGame::Visitor::CanvasRect.get()) world = world + rect->sceneObject().transform().position();
    EffectTool::PlayUiClick(GameUtility::WorldToScreenPos(world));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::UiClickObjCtrl, "Brinmor4.UiClickObjCtrl") { t.Base<engine::Component>(); }
