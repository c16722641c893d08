#include "game/game_services.h"

#include <memory>

#include "framework/core/visitor.h"
#include "framework_data/localization/localization_services.h"
#include "framework_data/save/save_services.h"
#include "framework_data/util/util_services.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/flow/flow_manager.h"
#include "game/flow/game_flows.h"

namespace Brinmor4 {

void RegisterGameServices() {
    VyrGame::RegisterSaveServices();
    VyrGame::RegisterUtilServices();
    VyrGame::RegisterLocalizationServices();
    RegisterGameFlows();
    VyrGame::GameServiceFactories factories;
    factories.flow = [] { return std::make_shared<FlowManager>(); };
    factories.dialogue = [] { return std::make_shared<DialogueManager>(); };
    VyrGame::Visitor::SetGameServiceFactories(std::move(factories));
}

}  // namespace Brinmor4
