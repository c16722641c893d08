#pragma once
// The local achievement platform the login installs: progress lives only in
// the settings store (settings.sav); its platform hooks do nothing, and it
// never reports its start as finished.

#include <string>

#include "framework_data/social/base_social_platform.h"

namespace VyrGame {

class DefaultSocialPlatform : public BaseSocialPlatform {
  protected:
    void OnShowAchProgressImplement(const std::string& achievementId, unsigned nCurProgress,
                                    unsigned nMaxProgress) override {
        (void)achievementId;
        (void)nCurProgress;
        (void)nMaxProgress;
    }
    void OnUnlockAchievementImplement(const std::string& achievementId) override { (void)achievementId; }
    void OnCleanAchievementImplement(const std::string& achievementId) override { (void)achievementId; }
};

}  // namespace VyrGame
