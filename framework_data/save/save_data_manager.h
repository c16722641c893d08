#pragma once
// The save service (Visitor::SaveData()): the game's stores by role and
// shortcuts on the main store.
//
//   Default  the main store (progress, sections, slots). Read before one is
//            set, it makes a preference store (SaveDataForPrefs) with no user
//            id and default settings, keeps it and returns it (that store is
//            not connected to defaultEvent).
//   Local    the same with its own slot (unused by the game).
//   Global   the settings store (language, volumes, achievement progress,
//            flags); Default when none is set.
//
// Setting a role disposes the store held so far, keeps the new one and
// connects that role's relay (SaveEventDispatcher) to it. Relays are made
// with the manager and never replaced, so listeners subscribe once. A store
// replaced while it holds unsaved changes (a login started again within the
// save interval of a change) writes them first, so its successor loads them.
//
// SaveDirtyStores writes, at once, every store held in a role that holds
// unsaved changes: the quit path calls it so that a change made within the
// save interval before quitting is not lost.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_event_dispatcher.h"

namespace VyrGame {

class SaveDataManager {
  public:
    SaveEventDispatcher localEvent;
    SaveEventDispatcher defaultEvent;
    SaveEventDispatcher globalEvent;

    SaveDataManager() = default;
    // Disposes the stores it holds.
    ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    std::shared_ptr<BaseSaveData> Default();
    void SetDefault(std::shared_ptr<BaseSaveData> store);
    std::shared_ptr<BaseSaveData> Local();
    void SetLocal(std::shared_ptr<BaseSaveData> store);
    std::shared_ptr<BaseSaveData> Global();
    void SetGlobal(std::shared_ptr<BaseSaveData> store);

    // Saves now (synchronously) every store held in a role that is prepared,
    // dirty and not busy. True when none of those writes failed.
    bool SaveDirtyStores();

    // The persistent data folder: root of every save file.
    std::string DefaultSaveFolderPath() const;

    // --- shortcuts on Default ---
    template <class E>
    requires std::is_enum_v<E>
    void SetData(std::string_view key, E value) {
        Default()->SetEnum(key, value);
    }
    void SetData(std::string_view key, int value) { Default()->SetInt(key, value); }
    void SetData(std::string_view key, float value) { Default()->SetFloat(key, value); }
    void SetData(std::string_view key, bool value) { Default()->SetBool(key, value); }
    void SetData(std::string_view key, std::string_view value) { Default()->SetString(key, value); }
    void SetData(std::string_view key, const char* value) { Default()->SetString(key, value); }
    void SetData(std::string_view key, const std::string& value) { Default()->SetString(key, value); }

    template <class E>
    requires std::is_enum_v<E>
    int GetData(std::string_view key, E defaultValue) {
        return Default()->GetEnum(key, defaultValue);
    }
    int GetData(std::string_view key, int defaultValue) { return Default()->GetInt(key, defaultValue); }
    float GetData(std::string_view key, float defaultValue) { return Default()->GetFloat(key, defaultValue); }
    bool GetData(std::string_view key, bool defaultValue) { return Default()->GetBool(key, defaultValue); }
    std::string GetData(std::string_view key, std::string_view defaultValue) {
        return Default()->GetString(key, defaultValue);
    }
    std::string GetData(std::string_view key, const char* defaultValue) {
        return Default()->GetString(key, defaultValue);
    }
    std::string GetData(std::string_view key, const std::string& defaultValue) {
        return Default()->GetString(key, defaultValue);
    }

    bool HasData(std::string_view key) { return Default()->HasKey(key); }
    void DeleteData(std::string_view key) { Default()->DeleteKey(key); }
    void DeleteAllData() { Default()->DeleteAll(); }
    void SaveNow() { Default()->SaveDataNow(); }
    void Save() { Default()->SaveDataNow(); }
    void DeleteSaveFile() { Default()->DeleteSaveFile(); }

  private:
    std::shared_ptr<BaseSaveData> m_local;
    std::shared_ptr<BaseSaveData> m_defalut;
    std::shared_ptr<BaseSaveData> m_icloud;  // never used
    std::shared_ptr<BaseSaveData> m_global;
};

}  // namespace VyrGame
