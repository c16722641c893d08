#pragma once
// InstanceContainer<T, D>: copies of a template (T a component type) kept in
// step with a list of data items of type D. Derived classes fill each copy
// from its data in OnSetData.
//
//   SetDatas(datas)  makes `objects` hold exactly one copy per data item
//                    (GameUtils::SetInstancesNumber: gone entries dropped,
//                    surplus copies destroyed from the end, missing ones
//                    made), then calls OnSetData(objects[i], datas[i], i) for
//                    each index both lists have (without a template the
//                    count stays and only those indexes run)
//   AddData(data)    one more copy, filled by OnSetData, returned (null and
//                    nothing added without a template)
//   Clear()          destroys every copy's object and empties the list
//   RemoveObject(m)  removes (and destroys) every copy for which m is true
//   SetActive(a)     activates or deactivates the parent's object
// The container owns the objects it made.

#include <functional>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "framework_data/util/base_container.h"
#include "framework_data/util/game_utils.h"

namespace VyrGame {

template <class T, class D>
class InstanceContainer : public BaseContainer<T> {
  public:
    std::vector<engine::Ref<T>> objects;

    const std::vector<engine::Ref<T>>& Objects() const { return objects; }
    void SetObjects(std::vector<engine::Ref<T>> list) { objects = std::move(list); }

    void SetDatas(std::span<const D> datas) {
        GameUtils::SetInstancesNumber(objects, this->template_, static_cast<int>(datas.size()), this->parent.get());
        const std::size_t n = std::min(objects.size(), datas.size());
        for (std::size_t i = 0; i < n; ++i) OnSetData(objects[i].get(), datas[i], static_cast<int>(i));
    }

    // Null, with nothing added or filled, when no copy could be made (no
    // template: Instantiate has logged why).
    T* AddData(const D& data) {
        T* instance = this->CreateInstance();
        if (instance == nullptr) return nullptr;
        objects.push_back(engine::Ref<T>(instance));
        OnSetData(instance, data, static_cast<int>(objects.size()) - 1);
        return instance;
    }

    // A uniform pick; null for an empty list.
    T* GetRandomItem() {
        if (objects.empty()) return nullptr;
        return objects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(objects.size())))].get();
    }

    void Clear() {
        for (const engine::Ref<T>& item : objects)
            if (item) engine::Destroy(&item->sceneObject());
        objects.clear();
    }

    int Count() const { return static_cast<int>(objects.size()); }

    void RemoveObject(const std::function<bool(T*)>& match) {
        std::erase_if(objects, [&](const engine::Ref<T>& item) {
            if (!match(item.get())) return false;
            if (item) engine::Destroy(&item->sceneObject());
            return true;
        });
    }

    void SetActive(bool active) {
        if (engine::Transform* p = this->parent.get()) p->sceneObject().SetActive(active);
    }

  protected:
    // Default: OnSetData(item, data).
    virtual void OnSetData(T* t, const D& d, int index) {
        (void)index;
        OnSetData(t, d);
    }
    virtual void OnSetData(T* item, const D& data) {
        (void)item;
        (void)data;
    }
};

}  // namespace VyrGame
