/*
 * Turns unlock reports from SocialManager into a sound and a banner, and holds the process-wide
 * listeners. Init subscribes through shared_from_this, so the listener must already be owned by a
 * shared_ptr, as InstallProcessListeners arranges. A report then passes through the sound, the
 * table lookup and the pop-up in that order.
 */
#include "game/achievement/achievement_listener.h"

#include "engine/log/log.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"
#include "framework_data/config/achievement_cfg.h"
#include "framework_data/social/social_manager.h"
#include "game/achievement/achievement_pop_window.h"
#include "game/audio_const.h"

namespace Brinmor4 {

void AchievementListener::Init() {
    auto self = shared_from_this();
    VyrGame::SocialManager::Instance().On_AchievementUnlockHandle.Add(
        VyrGame::SocialManager::AchievementUnlockHandle(self, &AchievementListener::OnAchievementUnlock));
}

void AchievementListener::OnAchievementUnlock(const std::string& id) {
    if (VyrGame::Visitor::Audio) VyrGame::Visitor::Audio->Sound().Play(AudioConst::Audio_Gain_Thing, false, "");
    auto row = VyrGame::AchievementCfg::Instance().GetData(id);
    if (!row) {
        engine::Log::Error("AchievementListener: achievement \"" + id + "\" has no row in the achievement table",
                           "AchievementListener");
        return;
    }
    // Instance() dereferences Visitor::Logic, so this test has to come first. When either service
    // is absent the sound has already played and only the banner is dropped.
    if (!VyrGame::Visitor::Logic || !VyrGame::Visitor::Window) return;
    AchievementPopWindow::Instance()->ShowAchievement(*row);
}

void AchievementListeners::InstallProcessListeners() {
    listener_ = std::make_shared<AchievementListener>();
    listener_->Init();
    if (makeUnlockRules) {
        unlockRules_ = makeUnlockRules();
    } else {
        // Drops rules kept from an earlier launch.
        unlockRules_.reset();
        engine::Log::Info("AchievementListeners: no unlock rules are installed", "AchievementListeners");
    }
}

void AchievementListeners::Internal_Reset() {
    // The maker stays installed, so a later install can build the rules again.
    listener_.reset();
    unlockRules_.reset();
}

}  // namespace Brinmor4
