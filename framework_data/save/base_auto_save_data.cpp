#include "framework_data/save/base_auto_save_data.h"

#include <memory>

#include "engine/core/guarded.h"
#include "engine/platform/application.h"
#include "engine/time/time.h"
#include "framework/core/driver_manager.h"

namespace VyrGame {

BaseAutoSaveData::~BaseAutoSaveData() { UnregisterUpdate(); }

void BaseAutoSaveData::OnInitHandle() { RegisterUpdate(); }

void BaseAutoSaveData::OnDestroyHandle() { UnregisterUpdate(); }

void BaseAutoSaveData::RegisterUpdate() {
    if (driver_) return;
    DriverManager* driver = DriverManager::Instance();
    if (driver == nullptr) return;
    // The driver holds a weak reference: a store that goes away without
    // being disposed is simply skipped.
    std::weak_ptr<BaseSaveData> weak = weak_from_this();
    BaseAutoSaveData* raw = this;
    driver->AddFrameUpdate(engine::Delegate<>(updateToken_, [weak, raw] {
        if (auto self = weak.lock()) raw->UpdateHandle();
    }));
    // After every update of the frame, so a quit asked for by a click, an
    // update or the host is seen in the same frame.
    driver->AddLateUpdate(engine::Delegate<>(quitToken_, [weak, raw] {
        if (!engine::Application::QuitRequested()) return;
        if (auto self = weak.lock()) raw->SaveIfDirty();
    }));
    driver_ = engine::Ref<DriverManager>(driver);
}

void BaseAutoSaveData::UnregisterUpdate() {
    if (DriverManager* driver = driver_.get()) {
        driver->RemoveFrameUpdate(engine::Delegate<>(updateToken_, [] {}));
        driver->RemoveLateUpdate(engine::Delegate<>(quitToken_, [] {}));
    }
    driver_ = nullptr;
}

bool BaseAutoSaveData::IsUpdating() const { return static_cast<bool>(driver_); }

void BaseAutoSaveData::AutoSave() {
    isDirty = true;
    if (!engine::Application::InPlayMode()) SaveDataNow();
}

bool BaseAutoSaveData::IsDirty() const { return isDirty || IsSubDataDirty(); }

bool BaseAutoSaveData::SaveIfDirty() {
    if (IsDisposed() || !HasDataPrepared() || IsBusy() || !IsDirty()) return true;
    SaveDataNow();
    return !LastSaveFailed();
}

void BaseAutoSaveData::SetNextTime() {
    nextSaveTime = engine::Time::timeAsDouble() + engine::Clock::FromFloat(Setting().saveInterval);
}

void BaseAutoSaveData::OnSaveDataNowHandle(const std::string& slotName,
                                           const std::shared_ptr<SlotSaveParam>& saveParam) {
    // A save into a slot leaves the main data's dirty mark and interval as
    // they were: only the slot file receives the data.
    const bool mainData = slotName.empty();
    if (mainData) {
        isDirty = false;
        SetNextTime();
    }
    OnSaveDataHandle(slotName, saveParam);
    // A failed write keeps the changes pending, so the next interval retries.
    if (mainData && LastSaveFailed()) isDirty = true;
}

void BaseAutoSaveData::OnLoadDataSuccessHandle() {
    isDirty = false;
    SetNextTime();
    SaveDataNow();
}

void BaseAutoSaveData::UpdateHandle() {
    if (HasDataPrepared() && IsDirty() && !IsBusy() && engine::Time::timeAsDouble() >= nextSaveTime) {
        SaveDataNow();
    }
    OnUpdateHandle();
}

void BaseAutoSaveData::SetData(const std::string&, std::string_view) {}
void BaseAutoSaveData::SetData(const std::string&, float) {}
void BaseAutoSaveData::SetData(const std::string&, int) {}
std::string BaseAutoSaveData::GetData(const std::string&, std::string_view defaultValue) {
    return std::string(defaultValue);
}
float BaseAutoSaveData::GetData(const std::string&, float defaultValue) { return defaultValue; }
int BaseAutoSaveData::GetData(const std::string&, int defaultValue) { return defaultValue; }
bool BaseAutoSaveData::HasData(const std::string&) { return false; }
void BaseAutoSaveData::DeleteData(const std::string&) {}
void BaseAutoSaveData::DeleteAllData() {}
void BaseAutoSaveData::OnLoadDataHandle(const std::string&) {}

}  // namespace VyrGame
