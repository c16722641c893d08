#pragma once
// The game's save sections of the main store, registered by the login in
// this order: doors, minigames, props, inventory bar, story animations,
// puzzle inputs, level map, game-wide values. The sections of the gameplay
// modules keep their dictionaries here; their modules add the operations
// that give the entries meaning.

#include <string>

#include "game/save/map_save_section.h"

namespace Brinmor4 {

// Door id -> door state.
class DoorsSaveData : public MapSaveSection<DoorsSaveData, int> {
  public:
    static constexpr const char* KEY = "Doors_Savedata";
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
    // Removes the id when present; the section is marked dirty in every case.
    void DeleteData(std::string_view id) { RemoveAndMarkDirty(id); }
};

// One prop in the inventory bar.
struct PropBackpackItem {
    std::string propID;
    int usageCount = 0;
    bool operator==(const PropBackpackItem&) const = default;
};

// Prop id -> the prop in the inventory bar.
class PropBackpackSaveData : public MapSaveSection<PropBackpackSaveData, PropBackpackItem> {
  public:
    static constexpr const char* KEY = "PropBackpack_Savedata";
    void RemoveProp(std::string_view id) { Remove(id); }
    // The prop id added to the bar first, "" when the bar is empty.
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
};

// Registers the eight sections with the main store, in the login's order.
void RegisterGameSaveSections();
// Forgets every section's loaded data (tests: a fresh process).
void Internal_ForgetGameSaveSections();

}  // namespace Brinmor4
