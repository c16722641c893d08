/*
 * Runs queued work on the main thread, one walk of the list per update. Tasks enter the list
 * directly under mutex_, or through a process-wide box that Walk empties into the list at its
 * start and again after each task it runs. Walk takes finished tasks out one at a time and
 * releases mutex_ while they run, so a task may itself queue or remove others. walking_ and
 * walkPos_, guarded by the same mutex, keep the walk's place through such changes.
 */
#include "framework_data/util/main_thread_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

namespace {

constexpr const char* kObjectName = "_MainThreadManager_";

// Work posted from any thread, waiting for the manager's next walk. Never
// destroyed, so a worker still posting while the process exits finds it.
struct PostBox {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

PostBox& Posted() {
    static PostBox* box = new PostBox();
    return *box;
}

}  // namespace

MainThreadManager* MainThreadManager::Instance() {
    if (MainThreadManager* existing = instance.get()) return existing;
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    engine::SceneObject* object = world->CreateObject(kObjectName);
    MainThreadManager* manager = object->AddComponent<MainThreadManager>();
    if (manager != nullptr && !instance) {
        // Inside a batch the creation hook comes later; take it now.
        instance = engine::Ref<MainThreadManager>(manager);
        engine::KeepAcrossLoads(object);
    }
    return instance.get();
}

bool MainThreadManager::IsInit() {
    return static_cast<bool>(instance);
}

void MainThreadManager::OnCreate() {
    instance = engine::Ref<MainThreadManager>(this);
    if (!sceneObject().keptAcrossLoads()) engine::KeepAcrossLoads(&sceneObject());
}

void MainThreadManager::OnDestroyed() {
    // Only the recorded manager clears the reference; the end of another one leaves it alone.
    if (instance.get() == this) instance.reset();
}

void MainThreadManager::AddThread(const std::shared_ptr<MainThreadDelegate>& task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    // Compares pointers: the same delegate is queued once, while two delegates with equal actions
    // both stay.
    if (std::find(delegeteList.begin(), delegeteList.end(), task) != delegeteList.end()) return;
    delegeteList.push_back(task);
}

void MainThreadManager::AddImmediatelyThread(const std::shared_ptr<MainThreadDelegate>& task) {
    if (!task) return;
    // If the task is queued already, AddThread adds nothing, but this flag still releases the
    // queued one.
    task->isFinish = true;
    AddThread(task);
}

void MainThreadManager::RunAction(std::function<void()> handle) {
    auto task = std::make_shared<MainThreadDelegate>(std::move(handle));
    task->isFinish = true;
    AddThread(task);
}

void MainThreadManager::RemoveThread(const std::shared_ptr<MainThreadDelegate>& task) {
    std::lock_guard lock(mutex_);
    auto it = std::find(delegeteList.begin(), delegeteList.end(), task);
    if (it == delegeteList.end()) return;
    const auto index = static_cast<std::size_t>(it - delegeteList.begin());
    delegeteList.erase(it);
    // The walk's place moves with the tasks before it.
    if (walking_ && index < walkPos_) --walkPos_;
}

void MainThreadManager::Post(std::function<void()> action) {
    // An empty action stops here. RunAction does queue one, and Finished then has nothing to call.
    if (!action) return;
    PostBox& box = Posted();
    std::lock_guard lock(box.mutex);
    box.actions.push_back(std::move(action));
}

std::size_t MainThreadManager::Count() const {
    std::lock_guard lock(mutex_);
    return delegeteList.size();
}

void MainThreadManager::Internal_Reset() {
    instance.reset();
    PostBox& box = Posted();
    std::lock_guard lock(box.mutex);
    box.actions.clear();
}

void MainThreadManager::TakePosted() {
    std::vector<std::function<void()>> actions;
    {
        PostBox& box = Posted();
        std::lock_guard lock(box.mutex);
        // The swap keeps the box lock short and ends it before RunAction takes mutex_, so the two
        // locks are not nested.
        actions.swap(box.actions);
    }
    for (auto& action : actions) RunAction(std::move(action));
}

void MainThreadManager::OnUpdate() {
    Walk();
}

void MainThreadManager::Walk() {
    // Comes before the walking_ check, so a nested call still moves posted work into the list for
    // the outer walk.
    TakePosted();
    std::unique_lock lock(mutex_);
    if (walking_) return;  // a task that drives frames itself does not walk again
    walking_ = true;
    walkPos_ = 0;
    // With one task queued at the start, the budget is 10001 runs. Unfinished tasks that are
    // stepped over do not spend it.
    const std::size_t budget = delegeteList.size() + kMaxAddedPerWalk;
    std::size_t ran = 0;
    while (walkPos_ < delegeteList.size() && ran < budget) {
        // This copy keeps the task alive once it has left the list and the mutex is released.
        std::shared_ptr<MainThreadDelegate> task = delegeteList[walkPos_];
        if (!task->isFinish.load()) {
            ++walkPos_;
            continue;
        }
        // walkPos_ does not advance, because the erase slides the next task into this index.
        delegeteList.erase(delegeteList.begin() + static_cast<std::ptrdiff_t>(walkPos_));
        ++ran;
        lock.unlock();
        engine::RunGuarded("MainThreadManager.Finished", [&] { task->Finished(); });
        // Work posted by the task (or by a worker meanwhile) joins this walk.
        TakePosted();
        lock.lock();
    }
    walking_ = false;
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::MainThreadManager, "VyrGame.MainThreadManager") {}
