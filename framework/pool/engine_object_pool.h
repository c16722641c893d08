#pragma once
// EngineObjectPool<T>: a pool of copies of one template scene object (T is
// engine::SceneObject) or of a component type on such copies. A copy is made
// under Parent with VyrTool::Instance (it takes the template's local
// placement) and destroyed with the engine's end-of-frame destroy. Items are
// engine::Ref<T>, so an item destroyed elsewhere reads empty and is dropped.
// Made without a template it logs "template不能为空"; spawning from it then
// is a programming error.

#include <type_traits>

#include "engine/core/programming_error.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/pool/template_pool.h"
#include "framework/tool/vyr_tool.h"

namespace VyrGame {

template <class T>
class EngineObjectPool : public TemplatePool<T, engine::Ref<T>> {
  public:
    using Item = engine::Ref<T>;

    explicit EngineObjectPool(engine::SceneObject* templ, engine::Transform* parent = nullptr)
        : template_(templ), parent_(parent) {
        if (!templ) engine::Log::Error("template不能为空", "EngineObjectPool");
    }

    // Later copies are made under `parent`.
    void UpdateParent(engine::Transform* parent) { parent_ = parent; }
    engine::SceneObject* Template() const { return template_.get(); }
    engine::Transform* Parent() const { return parent_.get(); }

  protected:
    Item CreateInstance() override {
        if (!template_) throw engine::ProgrammingError("EngineObjectPool: spawn without a template");
        engine::SceneObject* copy = VyrTool::Instance(template_.get(), parent_.get());
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return Item(copy);
        } else {
            return Item(copy != nullptr ? copy->GetComponent<T>() : nullptr);
        }
    }

    void DestroyInstance(const Item& item) override {
        if (!item) return;
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            engine::Destroy(item.get());
        } else {
            engine::Destroy(&item->sceneObject());
        }
    }

  private:
    engine::Ref<engine::SceneObject> template_;
    engine::Ref<engine::Transform> parent_;
};

}  // namespace VyrGame
