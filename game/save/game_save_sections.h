#pragma once
// The game's save sections of the main store, registered by the login in
// this order: doors, minigames, props, inventory bar, story animations,
// puzzle inputs, level map, game-wide values. The sections of the gameplay
// modules keep their dictionaries here; their modules add the operations
// that give the entries meaning.

#include <string>
#include <vector>

#include "game/save/map_save_section.h"

namespace Brinmor4 {

// Door id -> door state.
class DoorsSaveData : public MapSaveSection<DoorsSaveData, int> {
  public:
    static constexpr const char* KEY = "Doors_Savedata";
    int GetData(std::string_view id, int defaultValue) const { return Contains(id) ? Get(id) : defaultValue; }
    // Stores the state without marking the section dirty (the door decides).
    void SetData(std::string_view id, int state) { Data()[std::string(id)] = state; }
};

// Solved minigame ids.
class MiniGameSaveData : public MapSaveSection<MiniGameSaveData, bool> {
  public:
    static constexpr const char* KEY = "MiniGame_Savedata";
    bool IsUnlock(std::string_view id) const { return Get(id); }
    // Records the id as solved without posting anything.
    void Unlock(std::string_view id) { Set(id, true); }
    // Removes the id when present; the section is marked dirty in every case.
    void DeleteData(std::string_view id) { RemoveAndMarkDirty(id); }
};

// Ids of props picked up.
class PropSaveData : public MapSaveSection<PropSaveData, bool> {
  public:
    static constexpr const char* KEY = "Prop_Savedata";
    bool HaveProp(std::string_view id) const { return Get(id); }
    void PickProp(std::string_view id) { Set(id, true); }
    // Removes the id when present; the section is marked dirty in every case.
    void DeleteData(std::string_view id) { RemoveAndMarkDirty(id); }
};

// One prop in the inventory bar.
struct PropBackpackItem {
    std::string propID;
    int usageCount = 0;
    bool operator==(const PropBackpackItem&) const = default;
};

// Prop id -> the prop in the inventory bar, in the order the props came
// (the order the bar shows them in).
class PropBackpackSaveData
    : public MapSaveSection<PropBackpackSaveData, PropBackpackItem> {
  public:
    static constexpr const char* KEY = "PropBackpack_Savedata";
    void RemoveProp(std::string_view id) { Remove(id); }
    // Adds the prop with no use yet; a prop already in the bar keeps its count.
    void AddProp(std::string_view id) {
        if (!Contains(id)) Set(id, PropBackpackItem{std::string(id), 0});
    }
    // One more use of a prop in the bar.
    void UseProp(std::string_view id) {
        if (!Contains(id)) return;
        ++Data()[std::string(id)].usageCount;
        SetDirty();
    }
    // The entries in bar order.
    std::vector<PropBackpackItem> PropList() const {
        std::vector<PropBackpackItem> list;
        if (_data)
            for (const auto& [id, item] : *_data) list.push_back(item);
        return list;
    }
    // The first prop id of the bar (the bar keeps the order props came in), "" when the bar is empty.
    std::string GetOne() const { return _data && !_data->Empty() ? _data->begin()->first : std::string(); }
};

// Story-animation id -> play count.
class AnimSaveData : public MapSaveSection<AnimSaveData, int> {
  public:
    static constexpr const char* KEY = "Anim_Savedata";
    // Removes the id when present; the section is marked dirty in every case.
    void DeleteData(std::string_view id) { RemoveAndMarkDirty(id); }
};

// Puzzle id -> its input as a compact JSON array text.
class MiniGameInputSaveData : public MapSaveSection<MiniGameInputSaveData, std::string> {
  public:
    static constexpr const char* KEY = "MiniGameInput_Savedata";
    std::string GetData(std::string_view key, const std::string& defaultValue) const {
        return Contains(key) ? Get(key) : defaultValue;
    }
    void SetData(std::string_view key, const std::string& content) { Set(key, content); }
};

// Registers the eight sections with the main store, in the login's order.
void RegisterGameSaveSections();
// Forgets every section's loaded data (tests: a fresh process).
void Internal_ForgetGameSaveSections();

}  // namespace Brinmor4
