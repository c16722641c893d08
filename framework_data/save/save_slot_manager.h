#pragma once
// Named save slots (Visitor::SaveSlot()): copies of the main store's data in
// files of their own (savedatas/savedata_<slot>.sav), each with an optional
// picture (savedatas/capture/<slot>.png) and a short description text kept
// in the slot-description store (SlotDescriptionData).
//
// Saving a slot runs the main store's slot save; on success the description
// is written (and the slot-description file saved), then OnSlotChangedHandle,
// OnSlotSaveSuccessHandle and the caller's success callback run. The main
// store keeps its dirty marks and save interval: only the slot file received
// the data. Load and delete go the same way through the main store. Failures
// of the main store arrive with its reason text and are passed on unchanged,
// first to the manager's failure event, then to the caller; a slot save
// dropped because the main store is busy fails with the reason "busy".
//
// Slot names: a slot operation needs a non-empty safe name
// ([A-Za-z0-9_-]{1,64}); any other name fails at once with a clear reason
// (logged at error level) and nothing is written, read or deleted. Before
// Init has set a slot-description store (IsEnable false) save, load and
// delete fail the same way.

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/slot_description_data.h"

namespace VyrGame {

class SaveSlotManager : public std::enable_shared_from_this<SaveSlotManager> {
  public:
    // (slotName)
    using SlotHandle = engine::Delegate<std::string>;
    // (slotName, reason)
    using ErrorHandle = engine::Delegate<std::string, std::string>;

    engine::DelegateList<std::string> OnSlotChangedHandle;
    engine::DelegateList<std::string> OnSlotSaveSuccessHandle;
    engine::DelegateList<std::string, std::string> OnSlotSaveFailHandle;
    engine::DelegateList<std::string> OnSlotLoadSuccessHandle;
    engine::DelegateList<std::string, std::string> OnSlotLoadFailHandle;
    engine::DelegateList<std::string> OnSlotDeleteSuccessHandle;
    engine::DelegateList<std::string, std::string> OnSlotDeleteFailHandle;

    SaveSlotManager() = default;
    SaveSlotManager(const SaveSlotManager&) = delete;
    SaveSlotManager& operator=(const SaveSlotManager&) = delete;

    // Disposes the slot-description store held so far and keeps the given
    // one; when it is not null, registers a new SlotDescriptionData on it.
    void Init(std::shared_ptr<BaseSaveData> slotDescriptionData);

    // Saves the main store into the slot. The picture goes to the slot's
    // picture file when slotParamData carries one; its text becomes the
    // slot's description when slotParamData is given and the text is not
    // empty.
    void SaveSlot(const std::string& slotName, std::shared_ptr<SlotParamData> slotParamData,
                  SlotHandle successHandle = nullptr, ErrorHandle failHandle = nullptr);
    // Loads the slot into the main store (which then writes it into the
    // main file).
    void LoadSlot(const std::string& slotName, SlotHandle successHandle = nullptr,
                  ErrorHandle failHandle = nullptr);
    // Deletes the slot's file and its description; a slot without file
    // still succeeds; its picture file stays.
    void DeleteSlot(const std::string& slotName, SlotHandle successHandle = nullptr,
                    ErrorHandle failHandle = nullptr);
    // The slot's file exists (false for an empty or unsafe name).
    bool HasSlot(const std::string& slotName);

    // The section of the slot-description store; null before Init.
    const std::shared_ptr<VyrGame::SlotDescriptionData>& SlotDescriptionData() const {
        return _slotDescriptionData;
    }
    const std::shared_ptr<BaseSaveData>& SlotDescriptionFileData() const { return _slotDescriptionFile; }
    // A slot-description store is set.
    bool IsEnable() const { return _slotDescriptionFile != nullptr; }

  private:
    // "" when the operation may go on, else the reason (logged).
    std::string Refusal(const std::string& slotName, const char* operation) const;
    void OnSaved(const std::string& slotName, const std::shared_ptr<SlotParamData>& slotParamData);

    std::shared_ptr<BaseSaveData> _slotDescriptionFile;
    std::shared_ptr<VyrGame::SlotDescriptionData> _slotDescriptionData;
};

}  // namespace VyrGame
