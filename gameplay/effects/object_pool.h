#pragma once
// ObjectPool<T>: the game's generic pool of reusable objects (T a handle
// type: engine::Ref<X> or std::shared_ptr<X>, tested for null by bool).
//
// Spawn(): looks through at most as many idle objects as the queue held at
// the start (front first): a null or dead one is dropped, one that IsValid
// accepts is taken, any other goes to the back; without one a new object is
// made (CreateInstance). The object joins the active list, OnObjectSpawned
// runs, then the OnObjectSpawn callbacks.
// Despawn(obj, destroy): false for an object that is not active (so one
// despawned twice comes back once); otherwise the OnObjectDeSpawn callbacks
// run, then CleanObjectState and either DestroyInstance (destroy) or
// OnObjectDeSpawned and the back of the idle queue.
//
// IDUsePool<T> also releases its idle objects on "ClearPoolCache" (posted
// when the menu scene has loaded). KeyUsePool<T> keeps one object per key.

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"

namespace Brinmor4 {

template <class T>
class ObjectPool {
  public:
    using SpawnEvent = std::function<void(const T&, ObjectPool&)>;
    using DespawnEvent = std::function<void(const T&, ObjectPool&)>;

    virtual ~ObjectPool() = default;

    std::vector<SpawnEvent> OnObjectSpawn;
    std::vector<DespawnEvent> OnObjectDeSpawn;

    void Preload(int count) {
        for (int i = 0; i < count; ++i) {
            T obj = CreateInstance();
            if (!obj) continue;
            OnObjectDeSpawned(obj);
            _despawnedObjects.push_back(obj);
        }
    }

    T Spawn() {
        T taken{};
        const std::size_t n = _despawnedObjects.size();
        for (std::size_t i = 0; i < n && !_despawnedObjects.empty(); ++i) {
            T obj = _despawnedObjects.front();
            _despawnedObjects.pop_front();
            if (!obj) continue;
            if (IsValid(obj)) {
                taken = obj;
                break;
            }
            _despawnedObjects.push_back(obj);
        }
        if (!taken) taken = CreateInstance();
        if (!taken) return taken;
        if (!ContainsActive(taken)) _activeObjects.push_back(taken);
        OnObjectSpawned(taken);
        const auto callbacks = OnObjectSpawn;
        for (const auto& cb : callbacks)
            if (cb) cb(taken, *this);
        return taken;
    }

    bool Despawn(const T& obj, bool destroy = false) {
        DropDead();
        return DespawnOne(obj, destroy);
    }

    bool DespawnAllActiveObjects(bool destroy) {
        DropDead();
        while (!_activeObjects.empty()) {
            T obj = _activeObjects.front();
            if (!DespawnOne(obj, destroy)) return false;
        }
        return true;
    }

    bool ReleaseWithLimitCount(int limitCount) {
        if (limitCount <= 0 || static_cast<int>(_despawnedObjects.size()) <= limitCount) return false;
        while (static_cast<int>(_despawnedObjects.size()) > limitCount) {
            T obj = _despawnedObjects.front();
            _despawnedObjects.pop_front();
            DestroyObject(obj);
        }
        return true;
    }

    void Release() {
        while (!_despawnedObjects.empty()) {
            T obj = _despawnedObjects.front();
            _despawnedObjects.pop_front();
            DestroyObject(obj);
        }
    }

    bool ContainsActive(const T& obj) const {
        return std::find(_activeObjects.begin(), _activeObjects.end(), obj) != _activeObjects.end();
    }
    bool ContainsInactive(const T& obj) const {
        return std::find(_despawnedObjects.begin(), _despawnedObjects.end(), obj) != _despawnedObjects.end();
    }
    bool Contains(const T& obj) const { return ContainsActive(obj) || ContainsInactive(obj); }
    const std::vector<T>& ActiveObjects() const { return _activeObjects; }
    int ActiveCount() const { return static_cast<int>(_activeObjects.size()); }
    int DeactiveCount() const { return static_cast<int>(_despawnedObjects.size()); }
    int TotalCount() const { return ActiveCount() + DeactiveCount(); }
    // The idle queue, front first (tests).
    const std::deque<T>& IdleObjects() const { return _despawnedObjects; }

  protected:
    virtual bool IsValid(const T&) { return true; }
    virtual void CleanObjectState(const T&) {}
    virtual T CreateInstance() = 0;
    virtual void OnObjectSpawned(const T&) {}
    virtual void OnObjectDeSpawned(const T&) {}
    virtual void DestroyInstance(const T&) = 0;

  private:
    // Objects destroyed with their scene read null: they are forgotten and
    // never handed out again.
    void DropDead() {
        std::erase_if(_activeObjects, [](const T& o) { return !o; });
    }
    bool DespawnOne(const T& obj, bool destroy) {
        auto it = std::find(_activeObjects.begin(), _activeObjects.end(), obj);
        if (!obj || it == _activeObjects.end()) return false;
        T kept = *it;
        _activeObjects.erase(it);
        const auto callbacks = OnObjectDeSpawn;
        for (const auto& cb : callbacks)
            if (cb) cb(kept, *this);
        CleanObjectState(kept);
        if (destroy) {
            DestroyInstance(kept);
        } else {
            OnObjectDeSpawned(kept);
            _despawnedObjects.push_back(kept);
        }
        return true;
    }
    void DestroyObject(const T& obj) {
        if (!obj) return;
        CleanObjectState(obj);
        DestroyInstance(obj);
    }

    std::vector<T> _activeObjects;
    std::deque<T> _despawnedObjects;
};

template <class T>
class IDUsePool : public ObjectPool<T> {
  public:
    IDUsePool() {
        _onClear = VyrGame::EventHandle<>([this] { this->Release(); });
        VyrGame::Visitor::EventCenter().AddListener("ClearPoolCache", _onClear);
    }
    ~IDUsePool() override { VyrGame::Visitor::EventCenter().RemoveListener("ClearPoolCache", _onClear); }
    IDUsePool(const IDUsePool&) = delete;
    IDUsePool& operator=(const IDUsePool&) = delete;
    void Clear() { this->Release(); }

  private:
    VyrGame::EventHandle<> _onClear;
};

template <class T>
class KeyUsePool : public ObjectPool<T> {
  public:
    T Spawn(const std::string& key) {
        auto it = _keyObjects.find(key);
        if (it != _keyObjects.end() && it->second) return it->second;
        T obj = ObjectPool<T>::Spawn();
        _keyObjects[key] = obj;
        return obj;
    }
    using ObjectPool<T>::Spawn;
    bool Despawn(const std::string& key) {
        auto it = _keyObjects.find(key);
        if (it == _keyObjects.end()) return false;
        T obj = it->second;
        return ObjectPool<T>::Despawn(obj);
    }
    using ObjectPool<T>::Despawn;
    void Remove(const std::string& key) { _keyObjects.erase(key); }
    bool ContainsKey(const std::string& key) const { return _keyObjects.count(key) != 0; }

  protected:
    void CleanObjectState(const T& obj) override {
        std::erase_if(_keyObjects, [&](const auto& entry) { return entry.second == obj; });
    }

  private:
    std::map<std::string, T> _keyObjects;
};

}  // namespace Brinmor4
