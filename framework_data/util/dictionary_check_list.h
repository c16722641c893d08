#pragma once
// DictionaryCheckList<T>: components of type T tracked by instance id and
// kept in step with a list, with an event for every component that joins
// or leaves. The dictionary keeps insertion order.
//
// CheckList(objects, check) with scene objects (a null list does nothing):
//   1. every live object of the list not tracked yet whose T passes the
//      check (no check passes all) is tracked under the object's id;
//   2. every tracked entry whose id no object of the list has, or whose
//      component is gone or fails the check, is marked for removal;
//   3. the event is raised with Add for each newly tracked component, then
//      each marked entry is dropped and raised with Remove.
// CheckList(components, check) with components works the same, keyed by
// each component's own id and tracking the first T on its object; its Add
// events are raised as each component is tracked, before the removal scan.
// Checking the same list twice raises nothing the second time. Adding and
// removing event handlers is safe from any thread; everything else belongs
// to the main thread.

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/json/ordered_map.h"

namespace VyrGame {

enum class DictionaryCheckType { Add = 0, Remove = 1 };

template <class T>
class DictionaryCheckList : public engine::OrderedMap<int, engine::Ref<T>> {
  public:
    using CheckListEvent = engine::Delegate<DictionaryCheckList*, T*, DictionaryCheckType>;
    using CheckItem = std::function<bool(T* item)>;

    std::vector<int> addCache;
    std::vector<int> removeCache;

    void AddCheckListChangeHandler(CheckListEvent handler) {
        std::lock_guard lock(handlersMutex_);
        handlers_.Add(std::move(handler));
    }
    bool RemoveCheckListChangeHandler(const CheckListEvent& handler) {
        std::lock_guard lock(handlersMutex_);
        return handlers_.Remove(handler);
    }

    void CheckList(const std::vector<engine::Ref<engine::SceneObject>>* list) { CheckList(list, CheckItem{}); }
    void CheckList(const std::vector<engine::Ref<engine::SceneObject>>* list, const CheckItem& check) {
        if (list == nullptr) return;
        addCache.clear();
        for (const auto& ref : *list) {
            engine::SceneObject* object = ref.get();
            if (object == nullptr) continue;
            const int key = object->instanceId();
            if (this->Contains(key)) continue;
            T* component = object->template GetComponent<T>();
            if (component == nullptr || !Passes(check, component)) continue;
            this->Set(key, engine::Ref<T>(component));
            addCache.push_back(key);
        }
        CollectRemovals(check, [&](int key) {
            return std::any_of(list->begin(), list->end(),
                               [&](const auto& ref) { return ref && ref->instanceId() == key; });
        });
        for (int key : addCache)
            if (const engine::Ref<T>* tracked = this->Get(key)) Raise(tracked->get(), DictionaryCheckType::Add);
        RaiseRemovals();
    }

    void CheckList(const std::vector<engine::Ref<T>>& list) { CheckList(list, CheckItem{}); }
    void CheckList(const std::vector<engine::Ref<T>>& list, const CheckItem& check) {
        addCache.clear();
        for (const engine::Ref<T>& ref : list) {
            T* element = ref.get();
            if (element == nullptr) continue;
            const int key = element->instanceId();
            if (this->Contains(key)) continue;
            T* component = element->sceneObject().template GetComponent<T>();
            if (component == nullptr || !Passes(check, component)) continue;
            this->Set(key, engine::Ref<T>(component));
            Raise(component, DictionaryCheckType::Add);
        }
        CollectRemovals(check, [&](int key) {
            return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref && ref->instanceId() == key; });
        });
        RaiseRemovals();
    }

  private:
    static bool Passes(const CheckItem& check, T* item) { return !check || check(item); }

    template <class InList>
    void CollectRemovals(const CheckItem& check, InList inList) {
        removeCache.clear();
        for (const auto& [key, tracked] : *this) {
            T* component = tracked.get();
            if (!inList(key) || component == nullptr || !Passes(check, component))
                if (std::find(removeCache.begin(), removeCache.end(), key) == removeCache.end())
                    removeCache.push_back(key);
        }
    }

    void RaiseRemovals() {
        for (int key : removeCache) {
            const engine::Ref<T>* tracked = this->Get(key);
            if (tracked == nullptr) continue;
            T* component = tracked->get();
            this->Erase(key);
            Raise(component, DictionaryCheckType::Remove);
        }
    }

    void Raise(T* item, DictionaryCheckType type) {
        typename engine::DelegateList<DictionaryCheckList*, T*, DictionaryCheckType>::Snapshot snapshot;
        {
            std::lock_guard lock(handlersMutex_);
            snapshot = handlers_.Get();
        }
        engine::DelegateList<DictionaryCheckList*, T*, DictionaryCheckType>::Run(snapshot, this, item, type);
    }

    std::mutex handlersMutex_;
    engine::DelegateList<DictionaryCheckList*, T*, DictionaryCheckType> handlers_;
};

}  // namespace VyrGame
