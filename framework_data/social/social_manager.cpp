/*
 * Turns progress reports into stored percentages, unlocks and events. A count report is converted
 * to a percentage and handed to the percentage overload, which either stores it through the
 * platform or calls UnlockAchievement at 100. The stored progress is the only record of an unlock:
 * there is no separate flag, so writing 0 locks the achievement again. Events are raised through
 * guarded calls, and the platform is told before the listeners are.
 */
#include "framework_data/social/social_manager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/guarded.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "framework_data/config/achievement_cfg.h"

namespace VyrGame {

namespace {

constexpr float kFullProgress = 100.0f;

}  // namespace

const std::shared_ptr<SocialManager>& SocialManager::SharedInstance() {
    if (!instance_) instance_ = std::make_shared<SocialManager>();
    return instance_;
}

void SocialManager::Internal_ResetInstance() {
    instance_.reset();
}

void SocialManager::Init(std::shared_ptr<BaseSocialPlatform> socialPlatform, InitFinishHandle initFinish) {
    // Both members are set before the platform starts, since it may report its finish from inside
    // Init() and OnPlatformInitFinish() reads them.
    _socialPlatform = std::move(socialPlatform);
    _initFinish = std::move(initFinish);
    if (!_socialPlatform) {
        engine::Log::Error("未实现SocialPlatform！");
        return;
    }
    // A shared manager (the single instance) is held weakly, so a platform
    // kept elsewhere that reports late finds it gone and does nothing.
    std::weak_ptr<SocialManager> weak = weak_from_this();
    // An expired weak pointer means no shared_ptr owns this manager, for example one on the stack.
    // The callback then holds a plain this, so such a manager must outlive any report from the
    // platform.
    BaseSocialPlatform::InitFinishHandle finish =
        weak.expired() ? BaseSocialPlatform::InitFinishHandle(this, &SocialManager::OnPlatformInitFinish)
                       : BaseSocialPlatform::InitFinishHandle([weak] {
                             if (auto self = weak.lock()) self->OnPlatformInitFinish();
                         });
    _socialPlatform->Init(std::move(finish));
}

void SocialManager::OnPlatformInitFinish() {
    // Unlocks made while the platform was away reach it again; no event.
    if (auto platform = _socialPlatform) {
        for (const std::string& id : AchievementIds()) {
            if (platform->Internal_GetAchieveProgress(id) >= kFullProgress) platform->UnlockAchievement(id);
        }
    }
    // Taken out of the member before the call, so a second report finds nothing to run and a
    // callback that calls Init() again does not have its new handler cleared.
    InitFinishHandle finish = std::move(_initFinish);
    _initFinish = nullptr;
    if (finish) engine::RunGuarded("SocialManager.Init completion callback", [&] { finish(); });
}

bool SocialManager::IsAchievementUnlocked(const std::string& achievementId) {
    return _socialPlatform && _socialPlatform->Internal_GetAchieveProgress(achievementId) >= kFullProgress;
}

float SocialManager::GetAchieveProgress(const std::string& achievementId) {
    return _socialPlatform ? _socialPlatform->Internal_GetAchieveProgress(achievementId) : 0.0f;
}

void SocialManager::ReportAchievementProgress(const std::string& achievementId, float progress, bool isAdd) {
    // NaN would fail both >= tests below and reach the platform, whose cap stores it as 100: an
    // unlock without hook or event.
    if (std::isnan(progress)) {
        engine::Log::Error("SocialManager.ReportAchievementProgress: progress of " + achievementId +
                           " is not a number; refused");
        return;
    }
    float stored = 0.0f;
    if (_socialPlatform) {
        stored = _socialPlatform->Internal_GetAchieveProgress(achievementId);
        // An unlocked achievement does not change.
        if (stored >= kFullProgress) return;
    }
    if (isAdd) progress += stored;
    if (progress >= kFullProgress) {
        UnlockAchievement(achievementId);
    } else if (_socialPlatform) {
        _socialPlatform->Internal_SetAchieveProgress(achievementId, progress);
    }
}

void SocialManager::ReportAchievementProgress(const std::string& achievementId, unsigned currentCount,
                                              unsigned totalCount, bool isAdd) {
    if (totalCount == 0) {
        engine::Log::Error("SocialManager.ReportAchievementProgress: total count 0 for " + achievementId +
                           " (count " + engine::json::UIntToText(currentCount) + "); refused");
        return;
    }
    const float stored = _socialPlatform ? _socialPlatform->Internal_GetAchieveProgress(achievementId) : 0.0f;
    if (isAdd) {
        // Rounded up: a stored 30 with a total of 4 is 1.2 and counts as 2, so adding 1 gives 3 of
        // 4.
        const float storedCount = std::ceil(stored * static_cast<float>(totalCount) / kFullProgress);
        // A negative stored progress must not wrap the count round.
        const double sum = static_cast<double>(currentCount) + static_cast<double>(storedCount);
        // The sum is clamped as a double, which holds the largest unsigned exactly where a float
        // would round it up; converting an out-of-range value to unsigned is undefined.
        const double max = static_cast<double>(std::numeric_limits<unsigned>::max());
        currentCount = static_cast<unsigned>(sum <= 0.0 ? 0.0 : (sum >= max ? max : sum));
    }
    if (_socialPlatform) _socialPlatform->ShowAchievementProgress(achievementId, currentCount, totalCount);
    // Raised before the unlock check, so listeners also hear counts for an achievement that is
    // already unlocked, or when there is no platform.
    engine::RaiseGuarded(On_AchievementProgressHandle, "SocialManager.On_AchievementProgressHandle",
                         achievementId, currentCount, totalCount);
    const float percent = static_cast<float>(currentCount) / static_cast<float>(totalCount) * kFullProgress;
    // Passes false because currentCount already includes the stored share; true would add it
    // twice.
    ReportAchievementProgress(achievementId, percent, false);
}

void SocialManager::UnlockAchievement(const std::string& achievementId) {
    if (_socialPlatform) {
        // Stored first, so a hook or listener that asks IsAchievementUnlocked() already gets true.
        _socialPlatform->Internal_SetAchieveProgress(achievementId, kFullProgress);
        _socialPlatform->UnlockAchievement(achievementId);
    }
    engine::RaiseGuarded(On_AchievementUnlockHandle, "SocialManager.On_AchievementUnlockHandle",
                         achievementId);
}

void SocialManager::CleanAchievement(const std::string& achievementId) {
    if (!_socialPlatform) return;
    _socialPlatform->Internal_SetAchieveProgress(achievementId, 0.0f);
    _socialPlatform->ResetAchievement(achievementId);
}

void SocialManager::ResetAllAchievement() {
    for (const std::string& id : AchievementIds()) CleanAchievement(id);
    engine::RaiseGuarded(On_AchievementResetHandle, "SocialManager.On_AchievementResetHandle");
}

std::vector<std::string> SocialManager::AchievementIds() const {
    if (idSource_) return idSource_();
    std::vector<std::string> ids;
    for (const auto& row : AchievementCfg::Instance().GetConfigList()) {
        // Empty rows are skipped, so the list may be shorter than the table.
        if (row) ids.push_back(row->id);
    }
    return ids;
}

}  // namespace VyrGame
