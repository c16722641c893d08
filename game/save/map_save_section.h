#pragma once
// A game save section holding one dictionary, stored as JSON under the
// section's key (Self::KEY) in the main store. The dictionary keeps its keys
// in insertion order (a key removed and added again goes last), and so does
// its stored text. The stored text is read once
// per process, when the section is first loaded; a text that cannot be read
// is logged and gives an empty dictionary. Before every save of the store the
// whole dictionary is written; when the store's data is deleted the
// dictionary is emptied in place. Every change marks the section dirty for
// the store's automatic save.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/ordered_map.h"
#include "framework_data/save/sub_save_data.h"

namespace Brinmor4 {

template <class Self, class Value>
class MapSaveSection : public VyrGame::SubSaveData<Self> {
  public:
    using Map = engine::OrderedMap<std::string, Value>;

    // The dictionary (made empty on first use when nothing was loaded).
    Map& Data() {
        if (!_data) _data.emplace();
        return *_data;
    }
    bool HasLoaded() const { return _data.has_value(); }
    bool Contains(std::string_view key) const { return _data && _data->Contains(std::string(key)); }
    // The value under a key, or the value type's default.
    Value Get(std::string_view key) const {
        if (!_data) return Value{};
        const Value* value = _data->Get(std::string(key));
        return value ? *value : Value{};
    }
    void Set(std::string_view key, Value value) {
        Data()[std::string(key)] = std::move(value);
        this->SetDirty();
    }
    // Removes a key; true when it was there. Only a removal marks the
    // section dirty.
    bool Remove(std::string_view key) {
        if (!_data || !_data->Erase(std::string(key))) return false;
        this->SetDirty();
        return true;
    }
    // Removes a key when present and marks the section dirty in every case.
    void RemoveAndMarkDirty(std::string_view key) {
        if (_data) _data->Erase(std::string(key));
        this->SetDirty();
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
        if (_data) _data->Clear();
    }

    std::optional<Map> _data;
};

}  // namespace Brinmor4
