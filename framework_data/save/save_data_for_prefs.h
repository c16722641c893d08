#pragma once
// The preference back end: a save store with the timed auto-save whose keys
// live in the engine's preference store (engine/platform/preference_store.h),
// values keeping their type (string, float or int). It has no slots and no
// load of its own: it is prepared the moment it is made, and then saves once
// (by the auto-save's rule after a load).
//
// A save writes the preference file (atomically); a failed write reports
// SaveFail and keeps the store dirty. DeleteAll is refused (logged). The file
// delete removes only the keys this store has written, recorded under
// kOwnKeysKey in the preference store, so the other keys kept there (consent
// and registration records) survive.

#include <memory>
#include <string>
#include <vector>

#include "framework_data/save/base_auto_save_data.h"

namespace engine {
class PreferenceStore;
}

namespace VyrGame {

class SaveDataForPrefs : public BaseAutoSaveData {
  public:
    // The preference key that lists the keys written through this back end
    // (a JSON array of texts).
    static constexpr const char* kOwnKeysKey = "SaveDataForPrefs.keys";

    // On the application's preference store.
    explicit SaveDataForPrefs(std::string userId = {}, std::shared_ptr<BaseSaveSetting> setting = nullptr);
    // On the given preference store (tests); it must outlive the store.
    SaveDataForPrefs(engine::PreferenceStore& prefs, std::string userId,
                     std::shared_ptr<BaseSaveSetting> setting = nullptr);

    // The keys this back end has written, in the order first written.
    std::vector<std::string> OwnKeys() const;

  protected:
    void OnInitHandle() override;
    VYR_SAVE_DATA_KEY_OPERATIONS_OVERRIDE;
    void OnDeleteSaveFileHandle() override;
    void OnLoadDataHandle(const std::string& slotName) override;
    void OnSaveDataHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) override;
    void OnDeleteSlotHandle(const std::string& slotName) override;
    bool OnHasSlotHandle(const std::string& slotName) override;
    bool IsSupportSlot() override { return false; }

  private:
    engine::PreferenceStore& Prefs() const;
    void RecordOwnKey(const std::string& key);
    void ForgetOwnKey(const std::string& key);
    void WriteOwnKeys(const std::vector<std::string>& keys);

    engine::PreferenceStore* prefs_ = nullptr;  // null: the application's store
};

}  // namespace VyrGame
