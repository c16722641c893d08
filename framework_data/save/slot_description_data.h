#pragma once
// The slot descriptions: a section of the slot-description store that maps
// each described slot to its short text and caches each slot's picture.
//
// The store's one key "SlotDescription" holds the JSON text of the
// dictionary (slot name to text, in the order the slots were first
// described), so with one slot s1 described as "Day 2" the file is
//     {"SlotDescription":"{\"s1\":\"Day 2\"}"}
// and with none it is {"SlotDescription":"{}"}.
//
// Every change marks the section dirty and asks its store to save at once;
// when that save is dropped (the store is busy) or its write fails, the
// store's automatic save writes the change later.
//
// A SaveSlotManager makes one per slot-description store (this is not the
// section's single instance).

#include <memory>
#include <optional>
#include <string>

#include "engine/json/ordered_map.h"
#include "framework_data/save/slot_save_param.h"
#include "framework_data/save/sub_save_data.h"

namespace VyrGame {

// What a caller hands in and gets back for a slot.
struct SlotParamData {
    // The slot's picture; may be null.
    std::shared_ptr<const SlotPicture> icon;
    // The description text.
    std::string info;
};

class SlotDescriptionData : public SubSaveData<SlotDescriptionData> {
  public:
    using SlotTexts = engine::OrderedMap<std::string, std::string>;

    static constexpr const char* SLOT_DESCRIPTION_KEY = "SlotDescription";

    // An empty info does nothing. Otherwise sets (adds or replaces) the
    // slot's text, reloads its picture and saves the store now.
    void SaveSlotParam(const std::string& slotName, const std::string& info);
    // When the slot is described: removes its text and its cached picture,
    // then saves the store now.
    void DeleteSlotParam(const std::string& slotName);
    // When the slot is described: asks the store for the slot's save
    // parameter (for a file store one whose picture is read from the slot's
    // PNG, none when there is no picture) and caches it, replacing an earlier
    // one; a store that answers with no parameter leaves no cache entry.
    void ReloadSlotParam(const std::string& slotName);
    // Empties the picture cache and reloads the picture of every described
    // slot.
    void CacheSlotSaveParams();

    bool HasSlotParam(const std::string& slotName) const;
    // The slot's text; "" when it is not described.
    std::string GetSlotParam(const std::string& slotName) const;
    // Null when the slot is not described; else its cached picture (when
    // any) and its text.
    std::shared_ptr<SlotParamData> GetSlotParamData(const std::string& slotName) const;
    // Number of described slots (0 before any).
    int ExistSlotCount() const;
    // The dictionary itself; null until loaded or first written.
    const SlotTexts* SlotDatas() const { return _slotDatas ? &*_slotDatas : nullptr; }
    // Number of cached save parameters (one per described slot of a file
    // store, with or without picture).
    std::size_t CachedPictureCount() const { return _cacheSlotSaveParams.Size(); }

  protected:
    void OnLoadAfterHandle(const std::string& slotName) override;
    void OnSaveBeforeHandle(const std::string& slotName) override;
    void OnDataDeletedHandle() override;

  private:
    std::optional<SlotTexts> _slotDatas;
    engine::OrderedMap<std::string, std::shared_ptr<SlotSaveParam>> _cacheSlotSaveParams;
};

}  // namespace VyrGame
