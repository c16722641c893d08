#pragma once
// A game save section holding one dictionary, stored as JSON under the
// section's key (Self::KEY) in the main store. The stored text is read once
// per process, when the section is first loaded; a text that cannot be read
// is logged and gives an empty dictionary. Before every save of the store the
// whole dictionary is written; when the store's data is deleted the
// dictionary is emptied in place. Every change marks the section dirty for
// the store's automatic save.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/ordered_map.h"
#include "framework_data/save/sub_save_data.h"

namespace Brinmor4 {

namespace detail {
template <class V>
bool MapContains(const std::map<std::string, V>& m, const std::string& k) { return m.count(k) != 0; }
template <class V>
bool MapContains(const engine::OrderedMap<std::string, V>& m, const std::string& k) { return m.Contains(k); }
template <class V>
const V* MapFind(const std::map<std::string, V>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
}
template <class V>
const V* MapFind(const engine::OrderedMap<std::string, V>& m, const std::string& k) { return m.Get(k); }
template <class V>
bool MapErase(std::map<std::string, V>& m, const std::string& k) { return m.erase(k) != 0; }
template <class V>
bool MapErase(engine::OrderedMap<std::string, V>& m, const std::string& k) { return m.Erase(k); }
template <class V>
void MapClear(std::map<std::string, V>& m) { m.clear(); }
template <class V>
void MapClear(engine::OrderedMap<std::string, V>& m) { m.Clear(); }
}  // namespace detail

template <class Self, class Value, class MapType = std::map<std::string, Value>>
class MapSaveSection : public VyrGame::SubSaveData<Self> {
  public:
    using Map = MapType;

    // The dictionary (made empty on first use when nothing was loaded).
    Map& Data() {
        if (!_data) _data.emplace();
        return *_data;
    }
    bool HasLoaded() const { return _data.has_value(); }
    bool Contains(std::string_view key) const { return _data && detail::MapContains(*_data, std::string(key)); }
    // The value under a key, or the value type's default.
    Value Get(std::string_view key) const {
        if (!_data) return Value{};
        const Value* found = detail::MapFind(*_data, std::string(key));
        return found ? *found : Value{};
    }
    void Set(std::string_view key, Value value) {
        Data()[std::string(key)] = std::move(value);
        this->SetDirty();
    }
    // Removes a key; true when it was there.
    bool Remove(std::string_view key) {
        if (!_data || !detail::MapErase(*_data, std::string(key))) return false;
        this->SetDirty();
        return true;
    }
    // Forgets the dictionary, so the next load reads the store again (tests:
    // a fresh process).
    void Internal_Forget() { _data.reset(); }

  protected:
    void OnLoadAfterHandle(const std::string& slotName) override {
        VyrGame::SubSaveData<Self>::OnLoadAfterHandle(slotName);
        if (_data) return;
        _data = this->template LoadJson<Map>(Self::KEY);
    }
    void OnSaveBeforeHandle(const std::string& slotName) override {
        VyrGame::SubSaveData<Self>::OnSaveBeforeHandle(slotName);
        auto store = this->Owner();
        if (_data && store) store->SetString(Self::KEY, this->ToJson(*_data));
    }
    void OnDataDeletedHandle() override {
        VyrGame::SubSaveData<Self>::OnDataDeletedHandle();
        if (_data) detail::MapClear(*_data);
    }

    std::optional<Map> _data;
};

}  // namespace Brinmor4
