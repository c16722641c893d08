#pragma once
// TemplatePool<T>: the generic pool of reusable items. Items are plain
// objects held by std::shared_ptr<T>, or, for pools of scene objects and
// their components, engine::Ref<T> (the second parameter); subclasses say how
// an item is made and destroyed and what happens when it is handed out or
// taken back.
//
//   Spawn()            the oldest queued item (first in, first out; empty
//                      entries are skipped) or a new one; appended to the
//                      active list; OnObjectSpawned, then OnObjectSpawn.
//   Spawn(key)         the item kept under the key, unchanged (no hook, no
//                      event); else Spawn(), kept under the key from now on.
//   Despawn(item)      removes it from the active list (false when it is not
//                      there: nothing else happens); OnObjectDeSpawn; keys
//                      dropped; OnObjectDeSpawned; then it joins the queue's
//                      end. With destroy: DestroyInstance instead of the hook
//                      and the queue.
//   ReleaseWithLimitCount(n)  destroys the oldest queued items until n
//                      remain; false when n <= 0 or nothing was above n.
//   Release()          destroys every queued item, oldest first.
// There is no capacity limit; the owner trims the queue.

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"

namespace VyrGame {

template <class T, class ItemT = std::shared_ptr<T>>
class TemplatePool {
  public:
    using Item = ItemT;
    using SpawnEvent = engine::Delegate<Item, TemplatePool*>;
    using DespawnEvent = engine::Delegate<Item, TemplatePool*>;

    virtual ~TemplatePool() = default;
    TemplatePool() = default;
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    Item Spawn() {
        Item item;
        while (!_despawnedObjects.empty() && !item) {
            item = _despawnedObjects.front();
            _despawnedObjects.pop_front();
        }
        if (!item) item = CreateInstance();
        if (std::find(_activeObjects.begin(), _activeObjects.end(), item) == _activeObjects.end())
            _activeObjects.push_back(item);
        OnObjectSpawned(item);
        OnObjectSpawn.Invoke(item, this);
        return item;
    }

    Item Spawn(std::string_view key) {
        auto it = _keyObjects.find(std::string(key));
        if (it != _keyObjects.end() && it->second) return it->second;
        Item item = Spawn();
        _keyObjects[std::string(key)] = item;
        return item;
    }

    bool Despawn(std::string_view key) {
        auto it = _keyObjects.find(std::string(key));
        if (it == _keyObjects.end()) return false;
        Item item = it->second;
        return Despawn(item);
    }

    void CleanKeyObject(std::string_view key) {
        auto it = _keyObjects.find(std::string(key));
        if (it != _keyObjects.end()) _keyObjects.erase(it);
    }

    bool Despawn(const Item& target, bool destroy = false) { return Internal_Despawn(target, destroy, true); }

    bool DespawnAllActiveObjects(bool destroy = false) {
        CleanNullObject();
        while (!_activeObjects.empty()) {
            Item first = _activeObjects.front();
            if (!Internal_Despawn(first, destroy, false)) return false;
        }
        return true;
    }

    bool ReleaseWithLimitCount(int limitCount) {
        if (limitCount <= 0 || static_cast<int>(_despawnedObjects.size()) <= limitCount) return false;
        while (static_cast<int>(_despawnedObjects.size()) > limitCount) {
            Item oldest = _despawnedObjects.front();
            _despawnedObjects.pop_front();
            if (oldest) DestroyObject(oldest);
        }
        return true;
    }

    void Release() {
        while (!_despawnedObjects.empty()) {
            Item oldest = _despawnedObjects.front();
            _despawnedObjects.pop_front();
            if (oldest) DestroyObject(oldest);
        }
    }

    bool Contains(const Item& item) const { return ContainsActive(item) || ContainsInactive(item); }
    bool ContainsKey(std::string_view key) const { return _keyObjects.count(std::string(key)) > 0; }
    bool ContainsActive(const Item& item) const {
        return item && std::find(_activeObjects.begin(), _activeObjects.end(), item) != _activeObjects.end();
    }
    bool ContainsInactive(const Item& item) const {
        return item && std::find(_despawnedObjects.begin(), _despawnedObjects.end(), item) != _despawnedObjects.end();
    }
    // The active list itself, in spawn order.
    const std::vector<Item>& ActiveObjects() const { return _activeObjects; }
    int TotalCount() const { return ActiveCount() + DeactiveCount(); }
    int ActiveCount() const { return static_cast<int>(_activeObjects.size()); }
    int DeactiveCount() const { return static_cast<int>(_despawnedObjects.size()); }

    engine::DelegateList<Item, TemplatePool*> OnObjectSpawn;
    engine::DelegateList<Item, TemplatePool*> OnObjectDeSpawn;

  protected:
    virtual void OnObjectSpawned(const Item&) {}
    virtual void OnObjectDeSpawned(const Item&) {}
    virtual Item CreateInstance() = 0;
    virtual void DestroyInstance(const Item&) = 0;

    // Tests and subclasses may queue an empty entry (an item dropped
    // elsewhere); Spawn skips it.
    void Internal_QueueEmpty() { _despawnedObjects.push_back(nullptr); }

  private:
    void CleanNullObject() { std::erase(_activeObjects, nullptr); }

    void CleanObjectState(const Item& target) {
        std::vector<std::string> keys;
        for (const auto& [key, item] : _keyObjects)
            if (item == target) keys.push_back(key);
        for (const auto& key : keys) _keyObjects.erase(key);
    }

    void DestroyObject(const Item& target) {
        CleanObjectState(target);
        DestroyInstance(target);
    }

    bool Internal_Despawn(const Item& target, bool destroy, bool nullcheck) {
        if (nullcheck) CleanNullObject();
        if (!target) return false;
        auto it = std::find(_activeObjects.begin(), _activeObjects.end(), target);
        if (it == _activeObjects.end()) return false;
        Item keep = target;  // the caller's reference may be the list entry itself
        _activeObjects.erase(it);
        OnObjectDeSpawn.Invoke(keep, this);
        if (destroy) {
            DestroyObject(keep);
        } else {
            CleanObjectState(keep);
            OnObjectDeSpawned(keep);
            _despawnedObjects.push_back(keep);
        }
        return true;
    }

    std::vector<Item> _activeObjects;
    std::deque<Item> _despawnedObjects;
    std::map<std::string, Item, std::less<>> _keyObjects;
};

// Pool of plain objects made by their parameterless constructor; destroying
// one only drops it.
template <class T>
class ClassPool final : public TemplatePool<T> {
  protected:
    typename TemplatePool<T>::Item CreateInstance() override { return std::make_shared<T>(); }
    void DestroyInstance(const typename TemplatePool<T>::Item&) override {}
};

}  // namespace VyrGame
