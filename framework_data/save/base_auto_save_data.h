#pragma once
// A save store that saves itself: every frame (on the per-frame driver) it
// checks whether it holds unsaved changes and whether the save interval has
// passed, and it writes its data again right after each successful load.
//
// Automatic save: when the store is prepared, dirty (its own data or a
// section), neither loading nor saving, and the game time (scaled seconds
// since start) is at least NextSaveTime(), it saves its main data. So a
// change is written at the first frame at which the save interval (5 s) of
// game time has passed since the last save or load; at time scale 0 nothing
// is written.
//
// When the application is asked to quit, a store that holds unsaved changes
// writes them at once, in the late update of the frame that asked (the loop
// ends after that frame), so a change made within the interval before
// quitting is not lost.
//
// A save of the main data clears the dirty mark and starts the next
// interval before the back end writes; when the write fails the store is
// marked dirty again, so the next interval retries. A save into a slot
// leaves the dirty mark and the interval as they were (only the slot file
// received the data).
//
// The key operations here do nothing (sets and deletes ignored, gets return
// the default) and the load is empty; the back ends replace them.

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework_data/save/base_save_data.h"

namespace VyrGame {

class DriverManager;

class BaseAutoSaveData : public BaseSaveData {
  public:
    using BaseSaveData::BaseSaveData;
    ~BaseAutoSaveData() override;

    // Marks the store dirty; outside play mode (tools) it saves at once.
    // Every key write and delete of the back ends calls it.
    void AutoSave();
    // Own data changed or a section is dirty.
    bool IsDirty() const;
    // Saves the main data now when the store is prepared, dirty, not busy
    // and not disposed (the quit path, and a store about to be replaced);
    // false when that write failed. An unprepared store (never loaded, or its
    // load failed) holds nothing of the player's and is never written over
    // its file here.
    bool SaveIfDirty();
    double NextSaveTime() const { return nextSaveTime; }
    // Registered with the per-frame driver.
    bool IsUpdating() const;

  protected:
    void OnInitHandle() override;
    void OnDestroyHandle() override;
    // nextSaveTime = game time + Setting().saveInterval.
    void SetNextTime();
    void OnSaveDataNowHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) override;
    void OnLoadDataSuccessHandle() override;

    // The actual write.
    virtual void OnSaveDataHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) = 0;
    // Runs every frame after the auto-save check.
    virtual void OnUpdateHandle() {}

    VYR_SAVE_DATA_KEY_OPERATIONS_OVERRIDE;
    void OnLoadDataHandle(const std::string& slotName) override;

    bool isDirty = false;
    double nextSaveTime = 0.0;

  private:
    void UpdateHandle();
    void RegisterUpdate();
    void UnregisterUpdate();

    engine::DelegateToken updateToken_ = engine::DelegateToken::New();
    engine::DelegateToken quitToken_ = engine::DelegateToken::New();
    engine::Ref<DriverManager> driver_;
};

}  // namespace VyrGame
