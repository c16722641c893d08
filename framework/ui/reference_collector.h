#pragma once
// A component on a template that names its child objects by key, so that
// screens find them without paths: `data` is the authored list of (key,
// object) pairs; `dict` is rebuilt from it after every load or copy, the
// first entry of a repeated key winning.
//
//   "components": [{"type": "VyrGame.ReferenceCollector", "fields": {"data": [
//       {"key": "Title", "refObject": {"ref": 7}}, {"key": "Close", "refObject": {"ref": 9}}]}}]

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/res/fields_loaded_hook.h"

namespace VyrGame {

struct ReferenceCollectorData {
    std::string key;
    // A scene object or a component.
    engine::Ref<engine::Object> refObject;
};

// Orders entries by key, ordinal (byte-wise) comparison; for keeping the
// list sorted while editing.
struct ReferenceCollectorDataComparer {
    int Compare(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const {
        return x.key.compare(y.key) < 0 ? -1 : (x.key == y.key ? 0 : 1);
    }
    bool operator()(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const {
        return Compare(x, y) < 0;
    }
};

class ReferenceCollector : public engine::Component, public engine::FieldsLoadedHook {
  public:
    std::vector<ReferenceCollectorData> data;

    // The stored object, or null (unknown key, or the object is gone).
    engine::Object* GetObject(const std::string& key) const;
    // The stored object when it is a T; for a stored scene object, its
    // component T; else null.
    template <class T>
    T* Get(const std::string& key) const {
        engine::Object* o = GetObject(key);
        if (o == nullptr) return nullptr;
        if (T* typed = dynamic_cast<T*>(o)) return typed;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (auto* go = dynamic_cast<engine::SceneObject*>(o)) return go->GetComponent<T>();
        }
        return nullptr;
    }

    // Rebuilds `dict` from `data`.
    void OnFieldsLoaded() override;

  private:
    std::unordered_map<std::string, engine::Ref<engine::Object>> dict;
};

}  // namespace VyrGame
