#pragma once
// The achievement service (Visitor::Social()): each achievement's progress
// from 0 to 100, the unlock at 100, clearing and resetting, with events for
// progress, unlocks and resets. It works through an exchangeable platform
// (BaseSocialPlatform) that stores the progress in the settings store; the
// login installs DefaultSocialPlatform when none is active.
//
// Without a platform reads give 0 and false, progress and clean requests
// store nothing and UnlockAchievement only raises its event.
//
// Progress as a percentage: an achievement already at 100 does not change;
// with isAdd the stored progress is added; a result of 100 or more unlocks,
// a smaller one is stored. Progress as a count: with isAdd the stored
// progress converted to a count (stored x total / 100, rounded up) is added
// to the count, the platform's progress hook and On_AchievementProgressHandle
// run, then count / total x 100 (single precision) is reported as a
// percentage. A total of 0 is refused with an error line and changes
// nothing; so is a progress that is not a number.
//
// UnlockAchievement raises its event on every call, also for an achievement
// unlocked already; the percentage and count reports never unlock twice.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework_data/social/base_social_platform.h"

namespace VyrGame {

class SocialManager : public std::enable_shared_from_this<SocialManager> {
  public:
    // (id, curProgress, maxProgress)
    using AchievementProgressHandle = engine::Delegate<std::string, unsigned, unsigned>;
    // (id)
    using AchievementUnlockHandle = engine::Delegate<std::string>;
    using AchievementResetHandle = engine::Delegate<>;
    using InitFinishHandle = engine::Delegate<>;

    engine::DelegateList<std::string, unsigned, unsigned> On_AchievementProgressHandle;
    engine::DelegateList<std::string> On_AchievementUnlockHandle;
    engine::DelegateList<> On_AchievementResetHandle;

    SocialManager() = default;
    SocialManager(const SocialManager&) = delete;
    SocialManager& operator=(const SocialManager&) = delete;

    // The single instance, made on first use.
    static SocialManager& Instance() { return *SharedInstance(); }
    static const std::shared_ptr<SocialManager>& SharedInstance();
    // Drops the single instance, so the next use makes a new one (tests).
    static void Internal_ResetInstance();

    const std::shared_ptr<BaseSocialPlatform>& ActivePlatform() const { return _socialPlatform; }

    // Keeps both; a null platform logs "未实现SocialPlatform！" and stops
    // there; otherwise starts the platform, which calls back when its own
    // start has finished: then every stored unlock is sent to the platform
    // again and the kept initFinish is taken, cleared and called.
    void Init(std::shared_ptr<BaseSocialPlatform> socialPlatform, InitFinishHandle initFinish = nullptr);

    bool IsAchievementUnlocked(const std::string& achievementId);
    float GetAchieveProgress(const std::string& achievementId);
    void ReportAchievementProgress(const std::string& achievementId, float progress, bool isAdd);
    void ReportAchievementProgress(const std::string& achievementId, unsigned currentCount,
                                   unsigned totalCount, bool isAdd);
    void UnlockAchievement(const std::string& achievementId);
    // Stores 0 and tells the platform; no event. Nothing without platform.
    void CleanAchievement(const std::string& achievementId);
    // CleanAchievement for every row of the achievement table, in table
    // order, then On_AchievementResetHandle once.
    void ResetAllAchievement();

    // The ids of the achievement table in table order. By default the rows
    // of AchievementCfg ("Config/achievement"); a test or tool may set
    // another source (an empty one restores the default).
    using AchievementIdSource = std::function<std::vector<std::string>()>;
    void SetAchievementIdSource(AchievementIdSource source) { idSource_ = std::move(source); }
    std::vector<std::string> AchievementIds() const;

  private:
    void OnPlatformInitFinish();

    std::shared_ptr<BaseSocialPlatform> _socialPlatform;
    InitFinishHandle _initFinish;
    AchievementIdSource idSource_;

    static inline std::shared_ptr<SocialManager> instance_;
};

}  // namespace VyrGame
