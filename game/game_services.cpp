/*
 * Wires the game layer together at start-up and keeps no state itself. One function runs the
 * framework's and the game's registration functions, hands Visitor the factories for the flow and
 * dialogue managers, and points two static hooks of GameController at the game's windows. The
 * hooks look up their window when called, so they can be set before any window exists.
 */
#include "game/game_services.h"

#include <memory>

#include "framework/core/visitor.h"
#include "framework_data/localization/localization_services.h"
#include "framework_data/save/save_services.h"
#include "framework_data/util/util_services.h"
#include "game/china/china_edition.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/endings/ending_views.h"
#include "game/flow/flow_manager.h"
#include "framework/ui/fade_ui_motion.h"
#include "game/flow/game_flows.h"
#include "game/game_controller.h"
#include "game/dialogue/dialogue_window.h"
#include "game/screens/view_ext.h"
#include "game/views/game_views.h"
#include "game/windows/tip_pop_window.h"

namespace Brinmor4 {

void RegisterGameServices() {
    VyrGame::RegisterSaveServices();
    VyrGame::RegisterUtilServices();
    VyrGame::RegisterLocalizationServices();
    RegisterGameFlows();
    RegisterGameViews();
    RegisterEndingViews();
    RegisterChinaEdition();
    RegisterDialogueWindow();
    VyrGame::GameServiceFactories factories;
    factories.flow = [] { return std::make_shared<FlowManager>(); };
    factories.dialogue = [] { return std::make_shared<DialogueManager>(); };
    VyrGame::Visitor::SetGameServiceFactories(std::move(factories));

    // The controller's tips and confirmations open the common windows.
    GameController::showTip = [](const std::string& key) {
        // With no tip window the tip is dropped without a message.
        if (auto tip = TipPopWindow::Instance()) tip->ShowTip(key);
    };
    GameController::showConfirm = [](const std::string& key, std::function<void()> confirm) {
        // Without a window manager the request ends here and confirm is not run, so the caller
        // gets no answer.
        if (!VyrGame::Visitor::Window) return;
        ViewExt::ShowConfirm(*VyrGame::Visitor::Window, key, std::move(confirm),
                             std::make_shared<VyrGame::FadeUIMotion>());
    };
}

}  // namespace Brinmor4
