/*
 * Registration only hands over a factory: MainThreadManager::Instance() runs when that factory is
 * called, not while registering.
 */
#include "framework_data/util/util_services.h"

#include <utility>

#include "framework/core/visitor.h"
#include "framework_data/util/main_thread_manager.h"

namespace VyrGame {

void RegisterUtilServices() {
    GameServiceFactories factories;
    factories.mainThread = [] { return MainThreadManager::Instance(); };
    Visitor::SetGameServiceFactories(std::move(factories));
}

}  // namespace VyrGame
