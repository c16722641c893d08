/*
 * Stores save data as separate entries in a preference store, with reads and writes going straight
 * to it. A second record in the same store, a JSON array under kOwnKeysKey, tracks which keys were
 * set through this class, so that deleting the save can leave other entries alone. Setters and
 * deletions change the entry first, then the list, then call AutoSave; OnSaveDataHandle is where
 * the store's own Save runs. Slot names do not select data here: they are only passed on when a
 * load or save reports its result.
 */
#include "framework_data/save/save_data_for_prefs.h"

#include <algorithm>

#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/platform/preference_store.h"

namespace VyrGame {

SaveDataForPrefs::SaveDataForPrefs(std::string userId, std::shared_ptr<BaseSaveSetting> setting)
    : BaseAutoSaveData(std::move(userId), std::move(setting)) {}

// Only the address of prefs is kept, so the store must outlive this object.
SaveDataForPrefs::SaveDataForPrefs(engine::PreferenceStore& prefs, std::string userId,
                                   std::shared_ptr<BaseSaveSetting> setting)
    : BaseAutoSaveData(std::move(userId), std::move(setting)), prefs_(&prefs) {}

engine::PreferenceStore& SaveDataForPrefs::Prefs() const {
    return prefs_ != nullptr ? *prefs_ : engine::PreferenceStore::Instance();
}

void SaveDataForPrefs::OnInitHandle() {
    BaseAutoSaveData::OnInitHandle();
    // Ready at once: the preference store is read on first use.
    LoadDataSuccess(std::string_view(), std::string());
}

// Returns a fresh copy parsed from the store on each call. Missing, unparsable or non-array text
// gives an empty list, so the next RecordOwnKey writes a list holding just its own key.
std::vector<std::string> SaveDataForPrefs::OwnKeys() const {
    std::vector<std::string> keys;
    const std::string text = Prefs().GetString(kOwnKeysKey, "");
    if (text.empty()) return keys;
    engine::json::ParseResult parsed = engine::json::Parse(text);
    if (!parsed || !parsed.value.is_array()) {
        engine::Log::Error(std::string("Preference key ") + kOwnKeysKey + " is unreadable; its list is started again");
        return keys;
    }
    for (const auto& item : parsed.value) {
        // Items that are not strings are skipped: ["a", 5, "b"] yields a and b, and the 5 is gone
        // once the list is next written.
        if (item.is_string()) keys.push_back(item.get<std::string>());
    }
    return keys;
}

void SaveDataForPrefs::WriteOwnKeys(const std::vector<std::string>& keys) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& key : keys) list.push_back(key);
    Prefs().SetString(kOwnKeysKey, engine::json::Dump(list));
}

void SaveDataForPrefs::RecordOwnKey(const std::string& key) {
    std::vector<std::string> keys = OwnKeys();
    // Keeps each name in the list once, which lets ForgetOwnKey erase a single match, and spares a
    // list rewrite when a known key is set again.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(key);
    WriteOwnKeys(keys);
}

void SaveDataForPrefs::ForgetOwnKey(const std::string& key) {
    std::vector<std::string> keys = OwnKeys();
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    keys.erase(it);
    WriteOwnKeys(keys);
}

void SaveDataForPrefs::SetData(const std::string& key, std::string_view value) {
    Prefs().SetString(key, value);
    RecordOwnKey(key);
    AutoSave();
}

void SaveDataForPrefs::SetData(const std::string& key, float value) {
    Prefs().SetFloat(key, value);
    RecordOwnKey(key);
    AutoSave();
}

void SaveDataForPrefs::SetData(const std::string& key, int value) {
    Prefs().SetInt(key, value);
    RecordOwnKey(key);
    AutoSave();
}

std::string SaveDataForPrefs::GetData(const std::string& key, std::string_view defaultValue) {
    return Prefs().GetString(key, defaultValue);
}

float SaveDataForPrefs::GetData(const std::string& key, float defaultValue) {
    return Prefs().GetFloat(key, defaultValue);
}

int SaveDataForPrefs::GetData(const std::string& key, int defaultValue) { return Prefs().GetInt(key, defaultValue); }

bool SaveDataForPrefs::HasData(const std::string& key) { return Prefs().HasKey(key); }

void SaveDataForPrefs::DeleteData(const std::string& key) {
    Prefs().DeleteKey(key);
    ForgetOwnKey(key);
    AutoSave();
}

// Refuses the request: it logs an error and leaves the entries and the key list as they were.
void SaveDataForPrefs::DeleteAllData() {
    engine::Log::Error("该存档系统支持多槽存档，以防出错，不允许Prefs删除所有数据");
}

void SaveDataForPrefs::OnDeleteSaveFileHandle() {
    // Only what this store wrote: other parts of the application keep their
    // own records in the same preference store.
    for (const std::string& key : OwnKeys()) Prefs().DeleteKey(key);
    // The loop above walks a copy of the list, so the record itself can go once its keys are
    // deleted.
    Prefs().DeleteKey(kOwnKeysKey);
    AutoSave();
}

// There is nothing to parse, since getters query the store directly; success is reported at once
// with empty data.
void SaveDataForPrefs::OnLoadDataHandle(const std::string& slotName) {
    LoadDataSuccess(std::string_view(), slotName);
}

void SaveDataForPrefs::OnSaveDataHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>&) {
    // The preference store logs its own failures at error level.
    engine::FileWriteResult written = Prefs().Save();
    // Each call reports exactly one outcome for the slot, either SaveFail or SaveSuccess.
    if (!written.ok) {
        SaveFail(written.error, slotName);
        return;
    }
    SaveSuccess(slotName);
    LogInfo("SaveDataForPrefs存储成功");
}

// Entries are not divided by slot, so there is nothing to remove for a single one.
void SaveDataForPrefs::OnDeleteSlotHandle(const std::string&) {}

bool SaveDataForPrefs::OnHasSlotHandle(const std::string&) { return false; }

}  // namespace VyrGame
