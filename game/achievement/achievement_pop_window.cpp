/*
 * Obtains the pop-up through the logic manager and, on initialisation, looks up its bar before
 * placing the banner.
 */
#include "game/achievement/achievement_pop_window.h"

#include "framework/core/visitor.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

std::shared_ptr<AchievementPopWindow> AchievementPopWindow::Instance() {
    // Visitor::Logic is dereferenced without a test, so callers must make sure it is set.
    return VyrGame::Visitor::Logic->Singleton<AchievementPopWindow>(kResource, false, nullptr);
}

void AchievementPopWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    _achievementBar = collector != nullptr ? collector->Get<AchievementBar>("AchievementBar") : nullptr;
    PlaceBanner(BannerRect(), "AchievementBar");
}

}  // namespace Brinmor4
