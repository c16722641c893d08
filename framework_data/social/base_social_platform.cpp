/*
 * Keeps achievement progress as floats in the global settings store and holds the callback that
 * reports a finished start. The store belongs to the game and not to the platform object, so
 * progress outlives a change of platform. Without a store, reads give 0 and writes are logged and
 * dropped.
 */
#include "framework_data/social/base_social_platform.h"

#include <memory>

#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"

namespace VyrGame {

namespace {

constexpr float kMaxProgress = 100.0f;

std::shared_ptr<BaseSaveData> SettingsStore() {
    auto saveData = Visitor::SaveData();
    return saveData ? saveData->Global() : nullptr;
}

}  // namespace

void BaseSocialPlatform::Init(InitFinishHandle initFinish) {
    // Kept before the hook runs, because a platform may finish its start inside OnInitHandle() and
    // call back at once.
    _initFinish = std::move(initFinish);
    OnInitHandle();
}

void BaseSocialPlatform::InitFinishCallBack() {
    // The callback is not cleared, so a platform that reports twice calls it twice; the receiver
    // has to cope.
    if (_initFinish) _initFinish();
}

std::string BaseSocialPlatform::GetAchievementSaveKey(const std::string& achievementId) {
    return "EAchieve_" + achievementId;
}

float BaseSocialPlatform::OnGetAchieveProgress(const std::string& achievementId) {
    auto store = SettingsStore();
    return store ? store->GetFloat(GetAchievementSaveKey(achievementId), 0.0f) : 0.0f;
}

void BaseSocialPlatform::OnSetAchieveProgress(const std::string& achievementId, float progress) {
    auto store = SettingsStore();
    if (!store) {
        engine::Log::Error("BaseSocialPlatform: no settings store; progress of " + achievementId +
                           " not stored");
        return;
    }
    store->SetFloat(GetAchievementSaveKey(achievementId), progress < kMaxProgress ? progress : kMaxProgress);
}

}  // namespace VyrGame
