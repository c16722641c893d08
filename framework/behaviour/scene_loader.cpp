/*
 * Starts an engine scene load and follows it with a coroutine on the driver. The coroutine posts
 * progress once a frame while the load is pending, then ends the loader through Fail or Finish.
 * The _routine handle ties the two sides: Dispose uses it to stop a coroutine that is still
 * waiting, and the coroutine empties it before it ends.
 */
#include "framework/behaviour/scene_loader.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "framework/core/visitor.h"

namespace VyrGame {

SceneLoader::SceneLoader(std::string sceneName, engine::LoadSceneMode loadMode)
    : _sceneName(std::move(sceneName)), _loadMode(loadMode) {}

void SceneLoader::OnStartImplement() {
    StartLoadRoutine();
}

void SceneLoader::StartLoadRoutine() {
    DriverManager* driver = Visitor::Driver();
    if (driver == nullptr) {
        engine::Log::Error("SceneLoader: no driver to load the scene " + _sceneName);
        return;
    }
    // Run is static and owns the loader through this pointer, which lives in the coroutine's frame
    // across waits. The loader must already be held by a shared_ptr, or shared_from_this throws.
    auto self = std::static_pointer_cast<SceneLoader>(shared_from_this());
    auto operation = engine::SceneManager::LoadSceneAsync(_sceneName, _loadMode);
    _routine = driver->StartOneRoutine(Run(std::move(self), std::move(operation)));
}

engine::Routine SceneLoader::Run(std::shared_ptr<SceneLoader> self,
                                 std::shared_ptr<engine::SceneLoadOperation> operation) {
    while (!operation->isDone()) {
        self->ProgressCallBack(operation->progress());
        co_await engine::NextFrame();
    }
    // Done: wait once more, so completion always lands on a later frame.
    co_await engine::NextFrame();
    // Emptied before Fail or Finish, so a Dispose they lead to does not stop the routine it is
    // running in.
    self->_routine = {};
    if (operation->failed()) {
        self->Fail(operation->error());
    } else {
        self->Finish();
    }
}

void SceneLoader::Dispose() {
    BaseLoader::Dispose();
    engine::RoutineHandle routine = std::exchange(_routine, {});
    if (!routine) return;
    // Stopping drops the routine's frame, which may hold the last owner.
    auto pin = weak_from_this().lock();
    if (DriverManager* driver = Visitor::Driver()) driver->StopOneRoutine(routine);
}

}  // namespace VyrGame
