/*
 * Runs slot operations on the main store and keeps the slot descriptions in step with them. Save,
 * load and delete share one path: Refusal vets the call, the main store does the file work, and
 * its callbacks raise the manager's events before calling the caller back. Init has to supply a
 * description store first, because Refusal turns everything away without one. Listener and caller
 * code runs through guarded calls, so an exception there does not cut the sequence short.
 */
#include "framework_data/save/save_slot_manager.h"

#include <utility>

#include "engine/core/guarded.h"
#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "framework_data/save/base_auto_save_data.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/save_name.h"

namespace VyrGame {

namespace {

// Looked up again on each call instead of being held; null when there is no save manager or it has
// no default store.
std::shared_ptr<BaseSaveData> MainStore() {
    auto saveData = Visitor::SaveData();
    return saveData ? saveData->Default() : nullptr;
}

}  // namespace

void SaveSlotManager::Init(std::shared_ptr<BaseSaveData> slotDescriptionData) {
    // Both members are cleared before the old store is flushed and disposed, so code reached from
    // those calls sees a manager without descriptions rather than a store half torn down.
    std::shared_ptr<BaseSaveData> previous = std::move(_slotDescriptionFile);
    _slotDescriptionFile.reset();
    _slotDescriptionData.reset();
    // A store that is passed in again is neither flushed nor disposed, because it stays in use.
    if (previous && previous != slotDescriptionData) {
        // Descriptions not yet written (a dropped or failed save) go to the
        // file first, so the store that follows loads them.
        if (auto* autoSave = dynamic_cast<BaseAutoSaveData*>(previous.get())) autoSave->SaveIfDirty();
        // Has to follow the write above: disposing also detaches the section that holds the
        // descriptions.
        previous->Dispose();
    }
    _slotDescriptionFile = std::move(slotDescriptionData);
    if (!_slotDescriptionFile) return;
    _slotDescriptionData = std::make_shared<VyrGame::SlotDescriptionData>();
    // The section is only registered here; Init makes no load call, so a store not yet read needs
    // LoadData afterwards.
    _slotDescriptionFile->RegisterSubData(_slotDescriptionData);
}

// Checks run from cheapest to widest and the first failure wins: later tests are skipped once
// reason is set. The single log call at the end therefore writes one error per refused operation.
std::string SaveSlotManager::Refusal(const std::string& slotName, const char* operation) const {
    std::string reason;
    // Needs its own branch because SaveName::Check accepts "" as safe.
    if (slotName.empty()) {
        reason = "slot name is empty";
    } else {
        reason = SaveName::Check(slotName, "slot name");
    }
    if (reason.empty() && !IsEnable()) reason = "the slot descriptions are not loaded (no login yet)";
    if (reason.empty() && !MainStore()) reason = "no main save store";
    if (!reason.empty()) engine::Log::Error(std::string("SaveSlotManager.") + operation + ": " + reason);
    return reason;
}

void SaveSlotManager::SaveSlot(const std::string& slotName, std::shared_ptr<SlotParamData> slotParamData,
                               SlotHandle successHandle, ErrorHandle failHandle) {
    // A refusal is reported before this method returns, in the same order as a store failure:
    // event first, then the caller's callback.
    if (std::string reason = Refusal(slotName, "SaveSlot"); !reason.empty()) {
        engine::RaiseGuarded(OnSlotSaveFailHandle, "SaveSlotManager.OnSlotSaveFailHandle", slotName, reason);
        engine::CallGuarded(failHandle, "SaveSlotManager.SaveSlot fail callback", slotName, reason);
        return;
    }
    // Stays null without a picture. The description text does not go to the main store; it travels
    // in the success callback's capture to OnSaved.
    std::shared_ptr<SlotSaveParam> saveParam;
    if (slotParamData && slotParamData->icon) {
        saveParam = std::make_shared<SlotSaveParam>();
        saveParam->icon = slotParamData->icon;
    }
    // The store may keep the callbacks longer than this manager lives, so they hold it weakly; the
    // caller's callback still runs if the manager is gone. A manager not owned by a shared_ptr
    // yields an empty weak pointer, and its events would then be skipped.
    std::weak_ptr<SaveSlotManager> weak = weak_from_this();
    // Refusal has just found the main store non-null, so it is used here without another check.
    MainStore()->SaveSlot(
        slotName, std::move(saveParam),
        BaseSaveData::SuccessHandle([weak, slotParamData, successHandle](const std::string& slot) {
            if (auto self = weak.lock()) self->OnSaved(slot, slotParamData);
            engine::CallGuarded(successHandle, "SaveSlotManager.SaveSlot success callback", slot);
        }),
        BaseSaveData::ErrorHandle([weak, failHandle](const std::string& slot, const std::string& reason) {
            if (auto self = weak.lock()) {
                engine::RaiseGuarded(self->OnSlotSaveFailHandle, "SaveSlotManager.OnSlotSaveFailHandle", slot,
                                     reason);
            }
            engine::CallGuarded(failHandle, "SaveSlotManager.SaveSlot fail callback", slot, reason);
        }));
}

void SaveSlotManager::OnSaved(const std::string& slotName,
                              const std::shared_ptr<SlotParamData>& slotParamData) {
    // A null slotParamData leaves an earlier description of the slot as it was.
    if (slotParamData && _slotDescriptionData) {
        // Guarded because the slot file is already written: a failing description must not hide
        // the success from listeners.
        engine::RunGuarded("SlotDescriptionData.SaveSlotParam",
                           [&] { _slotDescriptionData->SaveSlotParam(slotName, slotParamData->info); });
    }
    // Raised after the description is stored, so a listener that rereads the slot list sees the
    // new text.
    engine::RaiseGuarded(OnSlotChangedHandle, "SaveSlotManager.OnSlotChangedHandle", slotName);
    engine::RaiseGuarded(OnSlotSaveSuccessHandle, "SaveSlotManager.OnSlotSaveSuccessHandle", slotName);
}

void SaveSlotManager::LoadSlot(const std::string& slotName, SlotHandle successHandle,
                               ErrorHandle failHandle) {
    if (std::string reason = Refusal(slotName, "LoadSlot"); !reason.empty()) {
        engine::RaiseGuarded(OnSlotLoadFailHandle, "SaveSlotManager.OnSlotLoadFailHandle", slotName, reason);
        engine::CallGuarded(failHandle, "SaveSlotManager.LoadSlot fail callback", slotName, reason);
        return;
    }
    std::weak_ptr<SaveSlotManager> weak = weak_from_this();
    // Loading changes the main store and not the slot, so this path raises no OnSlotChangedHandle.
    MainStore()->LoadSlot(
        slotName, BaseSaveData::SuccessHandle([weak, successHandle](const std::string& slot) {
            if (auto self = weak.lock()) {
                engine::RaiseGuarded(self->OnSlotLoadSuccessHandle, "SaveSlotManager.OnSlotLoadSuccessHandle",
                                     slot);
            }
            engine::CallGuarded(successHandle, "SaveSlotManager.LoadSlot success callback", slot);
        }),
        BaseSaveData::ErrorHandle([weak, failHandle](const std::string& slot, const std::string& reason) {
            if (auto self = weak.lock()) {
                engine::RaiseGuarded(self->OnSlotLoadFailHandle, "SaveSlotManager.OnSlotLoadFailHandle", slot,
                                     reason);
            }
            engine::CallGuarded(failHandle, "SaveSlotManager.LoadSlot fail callback", slot, reason);
        }));
}

void SaveSlotManager::DeleteSlot(const std::string& slotName, SlotHandle successHandle,
                                 ErrorHandle failHandle) {
    if (std::string reason = Refusal(slotName, "DeleteSlot"); !reason.empty()) {
        engine::RaiseGuarded(OnSlotDeleteFailHandle, "SaveSlotManager.OnSlotDeleteFailHandle", slotName,
                             reason);
        engine::CallGuarded(failHandle, "SaveSlotManager.DeleteSlot fail callback", slotName, reason);
        return;
    }
    std::weak_ptr<SaveSlotManager> weak = weak_from_this();
    MainStore()->DeleteSlot(
        slotName, BaseSaveData::SuccessHandle([weak, successHandle](const std::string& slot) {
            if (auto self = weak.lock()) {
                // Checked again at callback time, since Init may have removed the section after
                // the delete was started.
                if (self->_slotDescriptionData) {
                    engine::RunGuarded("SlotDescriptionData.DeleteSlotParam",
                                       [&] { self->_slotDescriptionData->DeleteSlotParam(slot); });
                }
                engine::RaiseGuarded(self->OnSlotChangedHandle, "SaveSlotManager.OnSlotChangedHandle", slot);
                engine::RaiseGuarded(self->OnSlotDeleteSuccessHandle,
                                     "SaveSlotManager.OnSlotDeleteSuccessHandle", slot);
            }
            engine::CallGuarded(successHandle, "SaveSlotManager.DeleteSlot success callback", slot);
        }),
        BaseSaveData::ErrorHandle([weak, failHandle](const std::string& slot, const std::string& reason) {
            if (auto self = weak.lock()) {
                engine::RaiseGuarded(self->OnSlotDeleteFailHandle, "SaveSlotManager.OnSlotDeleteFailHandle",
                                     slot, reason);
            }
            engine::CallGuarded(failHandle, "SaveSlotManager.DeleteSlot fail callback", slot, reason);
        }));
}

// Answers quietly, without the error log of Refusal, and works without a description store. The
// empty test is separate because IsSafe("") is true.
bool SaveSlotManager::HasSlot(const std::string& slotName) {
    if (slotName.empty() || !SaveName::IsSafe(slotName)) return false;
    auto store = MainStore();
    return store && store->HasSlot(slotName);
}

}  // namespace VyrGame
