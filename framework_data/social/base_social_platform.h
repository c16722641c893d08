#pragma once
// Base of the achievement platforms behind SocialManager. The platform keeps
// each achievement's progress (a float from 0, at most 100) in the settings
// store (Visitor::SaveData()->Global()) under "EAchieve_" + id, and passes
// each step on to its platform hooks, where an online achievement service
// plugs in. Progress above 100 is stored as 100; a negative one as given.
//
// A platform that has finished its own start calls InitFinishCallBack(),
// which calls the completion callback it was initialised with.

#include <string>

#include "engine/core/delegate.h"

namespace VyrGame {

class BaseSocialPlatform {
  public:
    using InitFinishHandle = engine::Delegate<>;

    BaseSocialPlatform() = default;
    virtual ~BaseSocialPlatform() = default;
    BaseSocialPlatform(const BaseSocialPlatform&) = delete;
    BaseSocialPlatform& operator=(const BaseSocialPlatform&) = delete;

    // Keeps the completion callback and runs OnInitHandle().
    void Init(InitFinishHandle initFinish);

    float Internal_GetAchieveProgress(const std::string& achievementId) {
        return OnGetAchieveProgress(achievementId);
    }
    void Internal_SetAchieveProgress(const std::string& achievementId, float progress) {
        OnSetAchieveProgress(achievementId, progress);
    }

    void ShowAchievementProgress(const std::string& id, unsigned curprogress, unsigned maxprogress) {
        OnShowAchProgressImplement(id, curprogress, maxprogress);
    }
    void UnlockAchievement(const std::string& id) { OnUnlockAchievementImplement(id); }
    void ResetAchievement(const std::string& id) { OnCleanAchievementImplement(id); }

  protected:
    // Calls the kept completion callback, when there is one.
    void InitFinishCallBack();
    // "EAchieve_" + id.
    static std::string GetAchievementSaveKey(const std::string& achievementId);

    virtual void OnInitHandle() {}
    virtual void OnShowAchProgressImplement(const std::string& achievementId, unsigned nCurProgress,
                                            unsigned nMaxProgress) = 0;
    virtual void OnUnlockAchievementImplement(const std::string& achievementId) = 0;
    virtual void OnCleanAchievementImplement(const std::string& achievementId) = 0;
    // The settings store's float under the key, 0 when absent.
    virtual float OnGetAchieveProgress(const std::string& achievementId);
    // Stores the smaller of progress and 100 (no lower bound).
    virtual void OnSetAchieveProgress(const std::string& achievementId, float progress);

  private:
    InitFinishHandle _initFinish;
};

}  // namespace VyrGame
