/*
 * Carries the front half of a key-value store: it prefixes keys, keeps the busy flags and
 * callbacks, and calls the registered sections, while pure virtual hooks do the storing and the
 * file work. A load or save raises its flag, enters the back end's hook and stays open until the
 * back end calls one of the report methods, which lowers the flag and tells the listeners. The
 * report may arrive inside the hook, so state is set up before the hook is entered. Sections,
 * events and callbacks run through the guarded helpers, so one that throws does not cut a sequence
 * short.
 */
#include "framework_data/save/base_save_data.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"

namespace VyrGame {

namespace {

constexpr const char* kNoSlotSupport = "该存档模块不支持槽!";
// The reason handed to a slot save dropped because the store was busy.
constexpr const char* kBusy = "busy";

}  // namespace

// _saveSetting is non-null from here on, which is why the other methods dereference it without a
// test.
BaseSaveData::BaseSaveData(std::string userId, std::shared_ptr<BaseSaveSetting> setting)
    : _saveSetting(setting ? std::move(setting) : std::make_shared<BaseSaveSetting>()), _userId(std::move(userId)) {}

BaseSaveData::~BaseSaveData() = default;

// Kept apart from the constructor because a virtual call made there would not reach the derived
// override, and weak_from_this() would still be empty for sections registered in the hook. The
// flag goes up first, so a hook that throws is not run again.
void BaseSaveData::Internal_Initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine::RunGuarded("BaseSaveData.OnInitHandle", [&] { OnInitHandle(); });
}

// The destructor does not call this, so OnDestroyHandle runs only for an owner that disposes the
// store. The hook already sees an empty section list.
void BaseSaveData::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    _subSaveDatas.clear();
    engine::RunGuarded("BaseSaveData.OnDestroyHandle", [&] { OnDestroyHandle(); });
}

// With user id "42", "gold" becomes "42_gold". Exchange a key once only: a second pass would give
// "42_42_gold".
std::string BaseSaveData::ExchangeKey(std::string_view key) const {
    if (_userId.empty()) return std::string(key);
    std::string exchanged = _userId;
    exchanged += '_';
    exchanged += key;
    return exchanged;
}

bool BaseSaveData::IsSubDataDirty() const {
    for (const auto& section : _subSaveDatas) {
        if (section && section->IsDirty()) return true;
    }
    return false;
}

// --- typed access ---

void BaseSaveData::SetString(std::string_view key, std::string_view value) {
    const std::string k = ExchangeKey(key);
    SetData(k, value);
    // LogInfo tests debugMode too; testing it here saves building the message when it is off.
    if (_saveSetting->debugMode) LogInfo("SetString:key=" + k + " value=" + std::string(value));
}

void BaseSaveData::SetFloat(std::string_view key, float value) {
    const std::string k = ExchangeKey(key);
    SetData(k, value);
    if (_saveSetting->debugMode) LogInfo("SetFloat:key=" + k + " value=" + engine::json::FloatToText(value));
}

void BaseSaveData::SetInt(std::string_view key, int value) {
    const std::string k = ExchangeKey(key);
    SetData(k, value);
    if (_saveSetting->debugMode) LogInfo("SetInt:key=" + k + " value=" + engine::json::IntToText(value));
}

std::string BaseSaveData::GetString(std::string_view key, std::string_view defaultValue) {
    // The type of defaultValue picks the GetData overload, so each typed getter must pass its
    // default with the exact type.
    return GetData(ExchangeKey(key), defaultValue);
}

float BaseSaveData::GetFloat(std::string_view key, float defaultValue) {
    return GetData(ExchangeKey(key), defaultValue);
}

int BaseSaveData::GetInt(std::string_view key, int defaultValue) { return GetData(ExchangeKey(key), defaultValue); }

bool BaseSaveData::HasKey(std::string_view key) { return HasData(ExchangeKey(key)); }

void BaseSaveData::DeleteKey(std::string_view key) {
    const std::string k = ExchangeKey(key);
    // HasData rather than HasKey, since k already carries the user prefix and HasKey would add it
    // again.
    if (!HasData(k)) return;
    LogInfo("DeleteKey:key=" + k);
    DeleteData(k);
}

void BaseSaveData::DeleteAll() {
    DeleteAllData();
    // Walks a copy of the list, because a hook may register or unregister sections and so
    // invalidate iterators into _subSaveDatas. The copied pointers also keep each section alive
    // through the pass.
    for (const auto& section : SectionsSnapshot()) {
        engine::RunGuarded("ISubSaveData.Internal_DataDeleted", [&] { section->Internal_DataDeleted(); });
    }
    LogInfo("DeleteAll");
}

// --- sections ---

void BaseSaveData::RegisterSubData(std::shared_ptr<ISubSaveData> subData) {
    if (!subData) return;
    if (std::find(_subSaveDatas.begin(), _subSaveDatas.end(), subData) != _subSaveDatas.end()) return;
    // lock() gives null for a store not owned by a shared_ptr, where shared_from_this() would
    // throw.
    const std::shared_ptr<BaseSaveData> self = weak_from_this().lock();
    engine::RunGuarded("ISubSaveData.Internal_Init", [&] { subData->Internal_Init(self); });
    _subSaveDatas.push_back(subData);
    // The after-load pass has already begun or gone by, so a late section catches up here. One
    // registered from another section's after-load hook is not in that pass's snapshot and gets
    // its call only from here.
    if (_hasDataPrepared) {
        engine::RunGuarded("ISubSaveData.Internal_LoadDataAfter",
                           [&] { subData->Internal_LoadDataAfter(std::string()); });
    }
}

// A section removed during a pass over a snapshot still receives its call in that pass.
void BaseSaveData::UnRegisterSubData(const std::shared_ptr<ISubSaveData>& subData) {
    auto it = std::find(_subSaveDatas.begin(), _subSaveDatas.end(), subData);
    if (it != _subSaveDatas.end()) _subSaveDatas.erase(it);
}

// --- load ---

void BaseSaveData::LoadData(SuccessHandle successHandle, ErrorHandle failHandle) {
    LoadData(std::string(), std::move(successHandle), std::move(failHandle));
}

void BaseSaveData::LoadData(const std::string& slotName, SuccessHandle successHandle, ErrorHandle failHandle) {
    // Flag and callbacks come before the hook: a back end may report at once, and setting them
    // afterwards would leave the store loading with its callbacks uncalled.
    _isLoading = true;
    _successHandle = std::move(successHandle);
    _failHandle = std::move(failHandle);
    OnLoadDataHandle(slotName);
}

void BaseSaveData::ForceLoadData(std::string_view data) { LoadDataSuccess(data, std::string()); }

void BaseSaveData::LoadDataSuccess(std::string_view saveData, const std::string& slotName) {
    _isLoading = false;
    _hasDataPrepared = true;
    // Must precede the section hooks, which read their values from the data taken in here.
    OnDataLoadedHandle(saveData, slotName);
    // Held in a local so that a load started by a hook or handler below can store its own
    // callbacks without losing this one.
    SuccessHandle success = std::move(_successHandle);
    _successHandle = nullptr;
    _failHandle = nullptr;
    for (const auto& section : SectionsSnapshot()) {
        engine::RunGuarded("ISubSaveData.Internal_LoadDataAfter",
                           [&] { section->Internal_LoadDataAfter(slotName); });
    }
    OnLoadDataSuccessHandle();
    engine::RaiseGuarded(OnLoadSuccessHandle, "BaseSaveData.OnLoadSuccessHandle", slotName);
    engine::CallGuarded(success, "BaseSaveData load success callback", slotName);
}

void BaseSaveData::LoadDataFail(const std::string& reason, const std::string& slotName) {
    // _hasDataPrepared is left alone: a store loaded earlier stays prepared after a failed reload.
    _isLoading = false;
    // Taken and cleared first, so the callback may start the next load.
    ErrorHandle fail = std::move(_failHandle);
    _failHandle = nullptr;
    _successHandle = nullptr;
    engine::CallGuarded(fail, "BaseSaveData load fail callback", slotName, reason);
    engine::RaiseGuarded(OnLoadErrorHandle, "BaseSaveData.OnLoadErrorHandle", slotName, reason);
}

// --- save ---

void BaseSaveData::SaveDataNow(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) {
    if (_isLoading || _isSaving) {
        // A dropped automatic save stays silent (the store stays dirty); a
        // dropped slot save tells its caller, who would otherwise wait.
        if (!slotName.empty()) {
            engine::CallGuarded(_slotSaveFailHandle, "BaseSaveData slot save fail callback", slotName,
                                std::string(kBusy));
        }
        return;
    }
    // Raised before the event and the hooks, so a save requested from inside them is dropped by
    // the test above. A dropped save also leaves lastSaveFailed_ as it was.
    _isSaving = true;
    lastSaveFailed_ = false;
    engine::RaiseGuarded(OnSavingHandle, "BaseSaveData.OnSavingHandle", slotName);
    // Runs before the write so that values the sections set here are part of it.
    for (const auto& section : SectionsSnapshot()) {
        engine::RunGuarded("ISubSaveData.Internal_SaveDataBefore",
                           [&] { section->Internal_SaveDataBefore(slotName); });
    }
    OnSaveDataNowHandle(slotName, saveParam);
    // Follows the return of the write hook, not its report; with a back end that reports later,
    // IsSaving() is still true here.
    for (const auto& section : SectionsSnapshot()) {
        engine::RunGuarded("ISubSaveData.Internal_SaveDataAfter",
                           [&] { section->Internal_SaveDataAfter(slotName); });
    }
}

void BaseSaveData::Saving(const std::string& slotName) {
    // Inside SaveDataNow the flag is already up, so a back end calling this there does not raise
    // OnSavingHandle twice.
    if (_isSaving) return;
    _isSaving = true;
    engine::RaiseGuarded(OnSavingHandle, "BaseSaveData.OnSavingHandle", slotName);
}

void BaseSaveData::SaveEnd(const std::string& slotName) {
    // Closes a save without a verdict: no success or error event and no slot callback. After
    // SaveSuccess or SaveFail it does nothing.
    if (!_isSaving) return;
    _isSaving = false;
    engine::RaiseGuarded(OnSaveEndHandle, "BaseSaveData.OnSaveEndHandle", slotName);
}

void BaseSaveData::SaveSuccess(const std::string& slotName) {
    // The flag drops before any handler runs, so a handler may start the next save. The end event
    // needs a save in progress; the success event does not.
    if (_isSaving) {
        _isSaving = false;
        engine::RaiseGuarded(OnSaveEndHandle, "BaseSaveData.OnSaveEndHandle", slotName);
    }
    engine::RaiseGuarded(OnSaveSuccessHandle, "BaseSaveData.OnSaveSuccessHandle", slotName);
    if (!slotName.empty())
        engine::CallGuarded(_slotSaveSuccessHandle, "BaseSaveData slot save success callback", slotName);
}

void BaseSaveData::SaveFail(const std::string& reason, const std::string& slotName) {
    // For example, SaveFail("disk full", "") during a save sets this, raises the end event, then
    // the error event, and calls no slot callback because the name is empty.
    lastSaveFailed_ = true;
    if (_isSaving) {
        _isSaving = false;
        engine::RaiseGuarded(OnSaveEndHandle, "BaseSaveData.OnSaveEndHandle", slotName);
    }
    engine::RaiseGuarded(OnSaveErrorHandle, "BaseSaveData.OnSaveErrorHandle", slotName, reason);
    if (!slotName.empty())
        engine::CallGuarded(_slotSaveFailHandle, "BaseSaveData slot save fail callback", slotName, reason);
}

void BaseSaveData::SaveSlotSuccess(const std::string& slotName) {
    // Calls the callback alone; the saving flag and the events are untouched, so this does not end
    // a save the way SaveSuccess does.
    engine::CallGuarded(_slotSaveSuccessHandle, "BaseSaveData slot save success callback", slotName);
}

void BaseSaveData::SaveSlotFail(const std::string& slotName, const std::string& reason) {
    engine::CallGuarded(_slotSaveFailHandle, "BaseSaveData slot save fail callback", slotName, reason);
}

// --- delete ---

void BaseSaveData::DeleteSaveFile() {
    DeleteAll();
    OnDeleteSaveFileHandle();
    LogInfo("DeleteSaveFileHandle!");
}

void BaseSaveData::DeleteSuccess(const std::string& slotName) {
    // Delete reports leave the busy flags alone, as deleting never raises them.
    engine::RaiseGuarded(OnDeleteSuccessHandle, "BaseSaveData.OnDeleteSuccessHandle", slotName);
    engine::CallGuarded(_deleteSuccessHandle, "BaseSaveData delete success callback", slotName);
}

void BaseSaveData::DeleteFail(const std::string& reason, const std::string& slotName) {
    engine::RaiseGuarded(OnDeleteErrorHandle, "BaseSaveData.OnDeleteErrorHandle", slotName, reason);
    engine::CallGuarded(_deleteFailHandle, "BaseSaveData delete fail callback", slotName, reason);
}

// --- slots ---

void BaseSaveData::SaveSlot(const std::string& slotName, std::shared_ptr<SlotSaveParam> saveParam,
                            SuccessHandle successHandle, ErrorHandle failHandle) {
    if (!IsSupportSlot()) {
        engine::Log::Error(kNoSlotSupport);
        return;
    }
    // Stored before SaveDataNow, which may call them before it returns, be it with "busy" or with
    // an immediate result.
    _slotSaveSuccessHandle = std::move(successHandle);
    _slotSaveFailHandle = std::move(failHandle);
    SaveDataNow(slotName, saveParam);
}

void BaseSaveData::LoadSlot(const std::string& slotName, SuccessHandle successHandle, ErrorHandle failHandle) {
    if (!IsSupportSlot()) {
        engine::Log::Error(kNoSlotSupport);
        return;
    }
    LoadData(slotName, std::move(successHandle), std::move(failHandle));
}

void BaseSaveData::DeleteSlot(const std::string& slotName, SuccessHandle successHandle, ErrorHandle failHandle) {
    // Set first for the same reason as in SaveSlot. IsSupportSlot() is not asked here, so the
    // request reaches every back end's hook.
    _deleteSuccessHandle = std::move(successHandle);
    _deleteFailHandle = std::move(failHandle);
    OnDeleteSlotHandle(slotName);
}

bool BaseSaveData::HasSlot(const std::string& slotName) { return OnHasSlotHandle(slotName); }

std::shared_ptr<SlotSaveParam> BaseSaveData::Internal_LoadSlotSaveParam(const std::string& slotName) {
    return OnLoadSlotSaveParamHandle(slotName);
}

// --- debug log ---

void BaseSaveData::LogInfo(std::string_view info) const {
    if (!_saveSetting->debugMode) return;
    engine::Log::Info("[Debug Slot_" + _userId + "]:" + std::string(info));
}

void BaseSaveData::LogError(std::string_view info) const {
    // Errors are silenced outside debug mode as well; the slot support message goes to engine::Log
    // directly and appears regardless.
    if (!_saveSetting->debugMode) return;
    engine::Log::Error("[Debug Slot_" + _userId + "]:" + std::string(info));
}

}  // namespace VyrGame
