/*
 * Wires up the gameplay layer in one call: the game layer registers first, then the hooks for
 * endings, launcher, props and flow screens are installed, and last the manager factories go to
 * Visitor.
 */
#include "gameplay/gameplay_services.h"

#include <memory>

#include "framework/core/visitor.h"
#include "game/flow/flow_screens.h"
#include "game/game_services.h"
#include "gameplay/effects/effect_tool.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/props/prop_get_popup.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/scene/achievement_rules.h"

namespace Brinmor4 {

void RegisterGameplayServices() {
    RegisterGameServices();
    VyrGame::GameServiceFactories factories;
    factories.propMgr = [] { return std::make_shared<PropManager>(); };
    factories.miniGame = [] { return std::make_shared<MiniGameManager>(); };
    MiniGameManager::InstallForEndings();
    AchievementUnlockListener::InstallForLauncher();
    EffectTool::InstallPropEffects();
    FlowScreens::showPropGetPopup = [] { PropGetPopup::Show(); };
    // The struct is moved from here, so its factories must be filled in before this line.
    VyrGame::Visitor::SetGameServiceFactories(std::move(factories));
}

}  // namespace Brinmor4
