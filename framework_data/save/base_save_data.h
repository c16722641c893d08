#pragma once
// The abstract key-value save store.
//
// Callers get typed access (string, int, float, enum and bool values under
// string keys). The store drives the load, save and delete protocol of its
// back end through virtual hooks, reports the outcome through per-call
// callbacks and per-store events, and calls its registered sections
// (ISubSaveData) around every load, save and delete.
//
// Keys: with a user id every key is stored as <user id>_<key>; the back end
// only ever sees these exchanged keys.
//
// Creation: stores are made with BaseSaveData::Create<T>(args...), which
// makes the store, runs its most derived OnInitHandle once and hands it out
// (a store made otherwise has not been initialised).
//
// Save (SaveDataNow): dropped when the store loads or saves already (a slot
// save dropped this way calls its failure callback with the reason "busy");
// otherwise: saving flag and OnSavingHandle, the sections' before-save hooks
// in registration order, the back end's write (which reports success,
// failure or end), then the sections' after-save hooks whatever the outcome.
//
// Load: LoadDataSuccess clears the loading flag, marks the store prepared,
// hands the text to the back end, takes and clears the pending callbacks,
// runs the sections' after-load hooks, OnLoadDataSuccessHandle, the
// OnLoadSuccessHandle event and last the taken success callback.
// LoadDataFail clears the loading flag, takes and clears the callbacks,
// calls the failure callback, then raises OnLoadErrorHandle. Callbacks are
// cleared before they are called, so a callback may start the next
// operation.
//
// An exception thrown by a section hook, an event handler or a callback is
// logged ("<where>: <what>") and the operation goes on.
//
// Main thread only. Slot names: empty means the store's main data.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "framework_data/save/isub_save_data.h"
#include "framework_data/save/save_setting.h"
#include "framework_data/save/slot_save_param.h"

// Declares, in a back end's class, its overrides of BaseSaveData's nine
// back-end key operations (SetData, GetData in three types each, HasData,
// DeleteData, DeleteAllData), so every back end names the same set.
#define VYR_SAVE_DATA_KEY_OPERATIONS_OVERRIDE                                            \
    void SetData(const std::string& key, std::string_view value) override;               \
    void SetData(const std::string& key, float value) override;                          \
    void SetData(const std::string& key, int value) override;                            \
    std::string GetData(const std::string& key, std::string_view defaultValue) override; \
    float GetData(const std::string& key, float defaultValue) override;                  \
    int GetData(const std::string& key, int defaultValue) override;                      \
    bool HasData(const std::string& key) override;                                       \
    void DeleteData(const std::string& key) override;                                    \
    void DeleteAllData() override

namespace VyrGame {

class BaseSaveData : public std::enable_shared_from_this<BaseSaveData> {
  public:
    // (slotName)
    using SuccessHandle = engine::Delegate<std::string>;
    // (slotName, reason)
    using ErrorHandle = engine::Delegate<std::string, std::string>;

    // Per-store events (handlers get the slot name, and the reason for errors).
    engine::DelegateList<std::string> OnSavingHandle;
    engine::DelegateList<std::string> OnSaveEndHandle;
    engine::DelegateList<std::string> OnSaveSuccessHandle;
    engine::DelegateList<std::string, std::string> OnSaveErrorHandle;
    engine::DelegateList<std::string> OnLoadSuccessHandle;
    engine::DelegateList<std::string, std::string> OnLoadErrorHandle;
    engine::DelegateList<std::string> OnDeleteSuccessHandle;
    engine::DelegateList<std::string, std::string> OnDeleteErrorHandle;

    // Makes a store and runs its OnInitHandle once.
    template <class T, class... A>
    requires std::is_base_of_v<BaseSaveData, T>
    static std::shared_ptr<T> Create(A&&... args) {
        auto store = std::make_shared<T>(std::forward<A>(args)...);
        store->Internal_Initialize();
        return store;
    }

    // A null setting is replaced by one with the defaults.
    BaseSaveData(std::string userId, std::shared_ptr<BaseSaveSetting> setting);
    virtual ~BaseSaveData();
    BaseSaveData(const BaseSaveData&) = delete;
    BaseSaveData& operator=(const BaseSaveData&) = delete;

    // Empties the section list (sections are not told) and runs
    // OnDestroyHandle once. Neither saves nor deletes.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    const std::string& UserId() const { return _userId; }
    bool HasDataPrepared() const { return _hasDataPrepared; }
    bool IsLoaded() const { return _hasDataPrepared; }
    const BaseSaveSetting& Setting() const { return *_saveSetting; }
    const std::shared_ptr<BaseSaveSetting>& SettingPtr() const { return _saveSetting; }
    bool IsSaving() const { return _isSaving; }
    bool IsLoading() const { return _isLoading; }
    bool IsBusy() const { return _isLoading || _isSaving; }
    // True from a failed write until the next save begins.
    bool LastSaveFailed() const { return lastSaveFailed_; }

    // --- typed access (keys are exchanged first) ---
    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);
    template <class E>
    requires std::is_enum_v<E>
    void SetEnum(std::string_view key, E value) {
        SetInt(key, static_cast<int>(value));
    }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    int GetInt(std::string_view key, int defaultValue = 0);
    template <class E>
    requires std::is_enum_v<E>
    int GetEnum(std::string_view key, E defaultValue) {
        return GetInt(key, static_cast<int>(defaultValue));
    }
    bool GetBool(std::string_view key, bool defaultValue = false) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

    bool HasKey(std::string_view key);
    // Only when the key is present: debug log, then the back end's delete.
    void DeleteKey(std::string_view key);
    // The back end's delete-all, then every section's data-deleted hook.
    void DeleteAll();

    // --- sections ---
    // A section already registered is ignored; otherwise Internal_Init, then
    // appended, then, on a prepared store, Internal_LoadDataAfter("") at once.
    void RegisterSubData(std::shared_ptr<ISubSaveData> subData);
    // Removes it when present; it is not told.
    void UnRegisterSubData(const std::shared_ptr<ISubSaveData>& subData);
    std::size_t SubDataCount() const { return _subSaveDatas.size(); }

    // --- load ---
    void LoadData(SuccessHandle successHandle = nullptr, ErrorHandle failHandle = nullptr);
    // Treats the text as freshly loaded main data (the whole success sequence).
    void ForceLoadData(std::string_view data);

    // --- save ---
    void SaveDataNow() { SaveDataNow(std::string(), nullptr); }

    // --- delete ---
    // DeleteAll, then the back end's file delete.
    void DeleteSaveFile();

    // --- slots ---
    void SaveSlot(const std::string& slotName, std::shared_ptr<SlotSaveParam> saveParam,
                  SuccessHandle successHandle, ErrorHandle failHandle);
    void LoadSlot(const std::string& slotName, SuccessHandle successHandle, ErrorHandle failHandle);
    void DeleteSlot(const std::string& slotName, SuccessHandle successHandle, ErrorHandle failHandle);
    bool HasSlot(const std::string& slotName);
    std::shared_ptr<SlotSaveParam> Internal_LoadSlotSaveParam(const std::string& slotName);

    // Called by Create; runs OnInitHandle once.
    void Internal_Initialize();

  protected:
    // The key as stored: unchanged without a user id, else <user id>_<key>.
    std::string ExchangeKey(std::string_view key) const;
    // True when a registered section reports dirty.
    bool IsSubDataDirty() const;

    // --- back end storage (keys already exchanged) ---
    virtual void SetData(const std::string& key, std::string_view value) = 0;
    virtual void SetData(const std::string& key, float value) = 0;
    virtual void SetData(const std::string& key, int value) = 0;
    virtual std::string GetData(const std::string& key, std::string_view defaultValue) = 0;
    virtual float GetData(const std::string& key, float defaultValue) = 0;
    virtual int GetData(const std::string& key, int defaultValue) = 0;
    virtual bool HasData(const std::string& key) = 0;
    virtual void DeleteData(const std::string& key) = 0;
    virtual void DeleteAllData() = 0;

    // --- hooks ---
    virtual void OnInitHandle() {}
    virtual void OnLoadDataSuccessHandle() {}
    // The back end takes the loaded text.
    virtual void OnDataLoadedHandle(std::string_view data, const std::string& slotName) {
        (void)data;
        (void)slotName;
    }
    virtual void OnDeleteSaveFileHandle() = 0;
    // Must end in LoadDataSuccess or LoadDataFail.
    virtual void OnLoadDataHandle(const std::string& slotName) = 0;
    // Writes; must end in SaveSuccess, SaveFail or SaveEnd.
    virtual void OnSaveDataNowHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) = 0;
    virtual std::shared_ptr<SlotSaveParam> OnLoadSlotSaveParamHandle(const std::string& slotName) {
        (void)slotName;
        return nullptr;
    }
    virtual void OnDeleteSlotHandle(const std::string& slotName) = 0;
    virtual bool OnHasSlotHandle(const std::string& slotName) = 0;
    virtual bool IsSupportSlot() = 0;
    virtual void OnDestroyHandle() {}

    // --- reports of the back end ---
    void LoadDataSuccess(std::string_view saveData, const std::string& slotName);
    void LoadDataFail(const std::string& reason, const std::string& slotName);
    void Saving(const std::string& slotName);
    void SaveEnd(const std::string& slotName);
    void SaveSuccess(const std::string& slotName);
    void SaveFail(const std::string& reason, const std::string& slotName);
    void SaveSlotSuccess(const std::string& slotName);
    void SaveSlotFail(const std::string& slotName, const std::string& reason);
    void DeleteSuccess(const std::string& slotName);
    void DeleteFail(const std::string& reason, const std::string& slotName);

    // Debug log "[Debug Slot_<user id>]:<info>", only in debug mode.
    void LogInfo(std::string_view info) const;
    void LogError(std::string_view info) const;

  private:
    void LoadData(const std::string& slotName, SuccessHandle successHandle, ErrorHandle failHandle);
    void SaveDataNow(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam);
    std::vector<std::shared_ptr<ISubSaveData>> SectionsSnapshot() const { return _subSaveDatas; }

    std::shared_ptr<BaseSaveSetting> _saveSetting;
    SuccessHandle _successHandle;
    ErrorHandle _failHandle;
    SuccessHandle _slotSaveSuccessHandle;
    ErrorHandle _slotSaveFailHandle;
    SuccessHandle _deleteSuccessHandle;
    ErrorHandle _deleteFailHandle;
    std::string _userId;
    bool _hasDataPrepared = false;
    std::vector<std::shared_ptr<ISubSaveData>> _subSaveDatas;
    bool _isLoading = false;
    bool _isSaving = false;

    bool lastSaveFailed_ = false;
    bool initialized_ = false;
    bool disposed_ = false;
};

}  // namespace VyrGame
