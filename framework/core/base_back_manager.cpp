/*
 * Hooks a per-frame poll into the driver at construction, so the driver must be registered before
 * this manager is created.
 */
#include "framework/core/base_back_manager.h"

#include "engine/core/delegate.h"
#include "engine/log/log.h"
#include "framework/core/game_center.h"
#include "framework/core/visitor.h"

namespace VyrGame {

BaseBackManager::BaseBackManager() {
    OnInit();
}

BaseBackManager::~BaseBackManager() = default;

void BaseBackManager::OnInit() {
    DriverManager* driver = Visitor::Driver();
    if (driver == nullptr) {
        engine::Log::Error("BaseBackManager: no driver, the back key is not polled");
        return;
    }
    // The delegate stays in the driver's list, so it checks this token before touching the
    // captured this pointer.
    std::weak_ptr<int> alive = alive_;
    driver->AddFrameUpdate(engine::Delegate<>([this, alive] {
        if (!alive.expired()) OnUpdate();
    }));
}

void BaseBackManager::UIBack() {
    if (Visitor::GameCenter) Visitor::GameCenter->UIBack();
}

}  // namespace VyrGame
