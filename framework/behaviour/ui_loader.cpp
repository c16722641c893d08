/*
 * Requests a template from the engine's resources and waits for it in a coroutine on the driver.
 * The finished request is stored in _resourceRequest, which Asset() reads, and then the loader
 * completes. Dispose stops a coroutine that is still waiting through the _routine handle.
 */
#include "framework/behaviour/ui_loader.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/sched/wait.h"
#include "framework/core/visitor.h"

namespace VyrGame {

UILoader::UILoader(std::string path) : _path(std::move(path)) {}

std::shared_ptr<engine::Template> UILoader::Asset() const {
    // No request is stored until the routine has seen it done, so this gives null while loading.
    if (!_resourceRequest) return nullptr;
    return _resourceRequest->As<engine::Template>();
}

void UILoader::OnStartImplement() {
    // Drops the result of an earlier run, so Asset() cannot return it while the new load is
    // pending.
    _resourceRequest.reset();
    DriverManager* driver = Visitor::Driver();
    if (driver == nullptr) {
        engine::Log::Error("UILoader: no driver to load " + _path);
        return;
    }
    auto self = std::static_pointer_cast<UILoader>(shared_from_this());
    auto request = engine::Resources::LoadAsync<engine::Template>(_path);
    _routine = driver->StartOneRoutine(Run(std::move(self), std::move(request)));
}

engine::Routine UILoader::Run(std::shared_ptr<UILoader> self, std::shared_ptr<engine::ResourceRequest> request) {
    while (!request->isDone()) {
        self->ProgressCallBack(request->progress());
        co_await engine::NextFrame();
    }
    // Done: wait once more, so completion always lands on a later frame.
    co_await engine::NextFrame();
    // Emptied before Finish, so a Dispose it leads to does not stop the routine it is running in.
    self->_routine = {};
    // Stored before Finish, so that listeners to the completion can already read Asset().
    self->_resourceRequest = request;
    if (!self->Asset()) engine::Log::Error("UILoader: template not found: " + self->_path);
    self->Finish();
}

void UILoader::Dispose() {
    SceneObjectLoader::Dispose();
    engine::RoutineHandle routine = std::exchange(_routine, {});
    if (!routine) return;
    // Stopping drops the routine's frame, which may hold the last owner.
    auto pin = weak_from_this().lock();
    if (DriverManager* driver = Visitor::Driver()) driver->StopOneRoutine(routine);
}

}  // namespace VyrGame
