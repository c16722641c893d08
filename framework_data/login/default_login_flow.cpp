/*
 * Builds the save stores for a user, registers them with the save services and queues one load
 * action per store in a sequence. The sequence then reports once through its complete or fail
 * event, which becomes the login's success or failure. Stores are created and registered before
 * any loading begins, so a failed login leaves them registered. The flow has to be owned by a
 * shared_ptr, as the listeners reach it through a weak pointer.
 */
#include "framework_data/login/default_login_flow.h"

#include "engine/log/log.h"
#include "framework/behaviour/sequence_action.h"
#include "framework/core/event_name.h"
#include "framework/core/visitor.h"
#include "framework_data/login/load_save_data_action.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/save_name.h"
#include "framework_data/save/save_setting.h"
#include "framework_data/save/save_slot_manager.h"
#include "framework_data/social/default_social_platform.h"
#include "framework_data/social/social_manager.h"

namespace VyrGame {

std::string DefaultLoginFlow::SaveFolderPath() const {
    auto saveData = Visitor::SaveData();
    // Without a save service the path is empty; StartLoadSaveData refuses the login before it gets
    // that far.
    return saveData ? saveData->DefaultSaveFolderPath() : std::string();
}

void DefaultLoginFlow::OnLoginHandle() {
    StartLoadSaveData(Visitor::Settings().gameSetting.defaultUserId);
}

std::string DefaultLoginFlow::ExchangeFileName(const std::string& fileName, const std::string& userId) {
    if (userId.empty()) return fileName;
    return fileName + "_" + userId;
}

std::shared_ptr<BaseSaveData> DefaultLoginFlow::CreateSaveData(const std::string& fileName, bool mainSlot) {
    // Stays null for the other stores, which leaves them without the backup setting made here.
    std::shared_ptr<BaseSaveSetting> setting;
    if (mainSlot) {
        auto fileSetting = std::make_shared<SaveSettingForFile>();
        fileSetting->autoBackup = true;
        setting = std::move(fileSetting);
    }
    return BaseSaveData::Create<SaveDataForFile>(std::string(), SaveFolderPath(), fileName,
                                                 std::move(setting));
}

void DefaultLoginFlow::StartLoadSaveData(const std::string& userId) {
    auto saveData = Visitor::SaveData();
    // The name problem is reported first when both apply. Returning here leaves earlier stores
    // registered and untouched.
    if (const std::string problem = SaveName::Check(userId, "user id"); !problem.empty() || !saveData) {
        const std::string reason = problem.empty() ? "no save service" : problem;
        engine::Log::Error("DefaultLoginFlow: login refused: " + reason);
        LoginFailHandle(reason);
        return;
    }

    auto sequence = std::make_shared<SequenceAction>();

    std::shared_ptr<BaseSaveData> mainStore = CreateSaveData(ExchangeFileName(SaveFileName(), userId), true);
    saveData->SetDefault(mainStore);
    sequence->AddAction(std::make_shared<LoadSaveDataAction>(mainStore));

    if (IsEnableSlot()) {
        std::shared_ptr<BaseSaveData> settingsStore =
            CreateSaveData(ExchangeFileName("settings", userId), false);
        saveData->SetGlobal(settingsStore);
        sequence->AddAction(std::make_shared<LoadSaveDataAction>(settingsStore));

        std::shared_ptr<BaseSaveData> slotStore =
            CreateSaveData(ExchangeFileName("slotDescription", userId), false);
        // The slot service may be absent; the store is still loaded as part of the sequence.
        if (auto slots = Visitor::SaveSlot()) slots->Init(slotStore);
        sequence->AddAction(std::make_shared<LoadSaveDataAction>(slotStore));
    }

    // The listeners hold the sequence until it ends (they are all removed
    // then), and this flow only weakly.
    std::weak_ptr<BaseLoginFlow> weak = weak_from_this();
    // The captured sequence forms a cycle, sequence to listener to sequence, which only
    // RemoveAllEvent breaks.
    sequence->AddListener(EventName::COMPLETE, EventHandle<>(engine::DelegateToken::New(), [weak, sequence] {
                              if (auto self = std::static_pointer_cast<DefaultLoginFlow>(weak.lock())) {
                                  self->OnSequenceComplete(sequence);
                              } else {
                                  // With the flow gone nobody else would remove the listeners, and
                                  // the sequence would keep itself alive.
                                  sequence->RemoveAllEvent();
                              }
                          }));
    sequence->AddListener(
        EventName::FAIL,
        EventHandle<std::string>(engine::DelegateToken::New(), [weak, sequence](const std::string& reason) {
            if (auto self = std::static_pointer_cast<DefaultLoginFlow>(weak.lock())) {
                self->OnSequenceFail(sequence, reason);
            } else {
                sequence->RemoveAllEvent();
            }
        }));
    // Started after both listeners are in place, because the loads can finish inside this call and
    // the event would otherwise be missed.
    sequence->Start();
}

void DefaultLoginFlow::OnSequenceComplete(const std::shared_ptr<SequenceAction>& sequence) {
    // Removed first: the success callback may start the next login.
    std::shared_ptr<SequenceAction> pin = sequence;
    // This destroys the listener whose capture the parameter refers to; the local pointer keeps
    // the sequence alive through the call.
    pin->RemoveAllEvent();
    OnLoadDataSuccessHandle();
}

void DefaultLoginFlow::OnSequenceFail(const std::shared_ptr<SequenceAction>& sequence,
                                      const std::string& reason) {
    std::shared_ptr<SequenceAction> pin = sequence;
    // Copied because the reference may not outlive the removal of the listeners.
    const std::string kept = reason;
    pin->RemoveAllEvent();
    LoginFailHandle(kept);
}

void DefaultLoginFlow::OnLoadDataSuccessHandle() {
    auto social = Visitor::Social();
    // Done before success is reported, so the callback already finds an active platform.
    if (social && !social->ActivePlatform()) social->Init(std::make_shared<DefaultSocialPlatform>(), nullptr);
    LoginSuccessHandle();
}

}  // namespace VyrGame
