#pragma once
// ComponentPool<T>: a pool of logic components (T derives VyrComponent,
// normally PoolComponent) made from a template, by resource path or from a
// template object, under a parent. Spawning listens to the item's
// "RECYCLE" and shows it; despawning hides it and stops listening.
//
// From a path the item is returned at once and gets its object when the
// template has loaded (the show request made at spawn waits inside the
// logic object until then). A "RECYCLE" whose argument is not a T is a
// programming error.

#include <memory>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/programming_error.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/event_name.h"
#include "framework/core/event_process.h"
#include "framework/core/visitor.h"
#include "framework/pool/pool_component.h"
#include "framework/pool/template_pool.h"
#include "framework/ui/logic_manager.h"

namespace VyrGame {

template <class T>
class ComponentPool : public TemplatePool<T> {
  public:
    using Item = typename TemplatePool<T>::Item;

    ComponentPool(std::string templatePath, engine::Transform* parent)
        : _templatePath(std::move(templatePath)), _parent(parent) {}
    ComponentPool(engine::SceneObject* templ, engine::Transform* parent) : _parent(parent), _template(templ) {}

  protected:
    void OnObjectSpawned(const Item& item) override {
        TemplatePool<T>::OnObjectSpawned(item);
        item->AddListener(PoolComponent::RECYCLE, RecycleHandle());
        item->SetActive(true);
    }
    void OnObjectDeSpawned(const Item& item) override {
        TemplatePool<T>::OnObjectDeSpawned(item);
        item->SetActive(false);
        item->RemoveListener(PoolComponent::RECYCLE, RecycleHandle());
    }
    Item CreateInstance() override {
        if (_templatePath.empty()) {
            Item logic = Logic().template Instance<T>();
            if (_template) LogicManager::BindAsset(logic, engine::Instantiate(_template.get(), _parent.get()));
            return logic;
        }
        Item logic = Logic().template Instance<T>(_templatePath, false, nullptr);
        if (logic->IsTemplateComplete()) {
            InstanceUI(logic);
        } else {
            std::weak_ptr<T> weak = logic;
            EventProcess<>::Create(
                *logic, EventName::UI_LOAD_COMPLETE, EventHandle<>([this, weak] {
                    if (auto l = weak.lock()) InstanceUI(l);
                }),
                true);
        }
        return logic;
    }
    void DestroyInstance(const Item& item) override { item->Destroy(); }

  private:
    static LogicManager& Logic() {
        if (!Visitor::Logic) Visitor::Logic = std::make_shared<LogicManager>();
        return *Visitor::Logic;
    }
    EventHandle<std::shared_ptr<VyrComponent>> RecycleHandle() {
        return EventHandle<std::shared_ptr<VyrComponent>>(this, &ComponentPool::OnRecycle);
    }
    void OnRecycle(std::shared_ptr<VyrComponent> component) {
        auto item = std::dynamic_pointer_cast<T>(component);
        if (!item) throw engine::ProgrammingError("ComponentPool: RECYCLE from an item that is not a " + engine::TypeName<T>());
        this->Despawn(item);
    }
    void InstanceUI(const Item& item) { LogicManager::CreateAsset(item, item->Template(), _parent.get()); }

    std::string _templatePath;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::SceneObject> _template;
};

}  // namespace VyrGame
