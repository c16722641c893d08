/*
 * Puts a flow's update on the driver's list at init and takes it off on leave or destruction; the
 * delegate captures this, so it must not outlast the flow.
 */
#include "game/flow/flow.h"

#include "framework/core/visitor.h"

namespace Brinmor4 {

Flow::Flow() : _update([this] { OnUpdate(); }) {}

Flow::~Flow() {
    if (auto* driver = _driver.get()) driver->RemoveFrameUpdate(_update);
}

void Flow::OnInit() {
    if (auto* driver = VyrGame::Visitor::Driver()) {
        driver->AddFrameUpdate(_update);
        _driver = driver;
    }
}

void Flow::OnLeave() {
    if (auto* driver = _driver.get()) driver->RemoveFrameUpdate(_update);
    _driver = nullptr;
}

}  // namespace Brinmor4
