#include "game/game_services.h"

#include <memory>

#include "framework/core/visitor.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/flow/flow_manager.h"

namespace Brinmor4 {

void RegisterGameServices() {
    VyrGame::GameServiceFactories factories;
    factories.flow = [] { return std::make_shared<FlowManager>(); };
    factories.dialogue = [] { return std::make_shared<DialogueManager>(); };
    VyrGame::Visitor::SetGameServiceFactories(std::move(factories));
}

}  // namespace Brinmor4
