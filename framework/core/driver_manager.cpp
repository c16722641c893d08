/*
 * Creates the single driver component on demand and runs its three delegate lists from the frame
 * loop. Frame and fixed updates arrive through component hooks, while the late list hangs on a
 * loop hook that Adopt installs and OnDestroyed removes. The static instance and the destroyed
 * mark together decide whether Instance may make a driver.
 */
#include "framework/core/driver_manager.h"

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/frame_loop.h"

namespace VyrGame {

namespace {

constexpr const char* kObjectName = "_DriverManager_";

}  // namespace

DriverManager* DriverManager::Instance() {
    if (!engine::Application::InPlayMode()) return nullptr;
    if (isDestroy) return nullptr;
    if (!m_instance) {
        engine::World* world = engine::World::Current();
        if (world == nullptr) return nullptr;
        engine::SceneObject* object = world->CreateObject(kObjectName);
        DriverManager* driver = object->AddComponent<DriverManager>();
        // Inside a batch the creation hook comes later; adopt it now.
        if (driver != nullptr) Adopt(*driver);
    }
    return m_instance.get();
}

// Can run twice for one driver, from OnCreate and from Instance, so each step must bear repeating:
// the kept flag and the hook number are tested first, and the late list is hooked once.
void DriverManager::Adopt(DriverManager& driver) {
    m_instance = engine::Ref<DriverManager>(&driver);
    isDestroy = false;
    if (!driver.sceneObject().keptAcrossLoads()) engine::KeepAcrossLoads(&driver.sceneObject());
    if (driver.lateHook_ < 0 && driver.world() != nullptr) {
        // The hook holds a Ref and tests it on each call, so it does nothing once the driver is
        // gone.
        engine::Ref<DriverManager> self(&driver);
        driver.lateHook_ = driver.world()->loop().AddHook(engine::FrameStage::AfterLateUpdate,
                                                          "DriverManager.lateUpdateHandle", [self] {
                                                              if (DriverManager* d = self.get())
                                                                  d->RunLateList();
                                                          });
    }
}

void DriverManager::RunLateList() {
    // The loop calls this hook itself, so a disabled driver has to be filtered out here.
    if (!isActiveAndEnabled()) return;
    engine::RaiseGuarded(lateUpdateHandle, "DriverManager.lateUpdateHandle");
}

void DriverManager::Internal_Reset() {
    m_instance.reset();
    isDestroy = false;
}

void DriverManager::OnCreate() {
    Adopt(*this);
}

void DriverManager::OnUpdate() {
    engine::RaiseGuarded(updateHandle, "DriverManager.updateHandle");
}

void DriverManager::OnFixedUpdate() {
    engine::RaiseGuarded(fixedUpdateHandle, "DriverManager.fixedUpdateHandle");
}

void DriverManager::OnDestroyed() {
    if (lateHook_ >= 0 && world() != nullptr) world()->loop().RemoveHook(lateHook_);
    lateHook_ = -1;
    // The reference may already read null at this point, which counts as this driver. If another
    // driver has been adopted, the mark stays unset.
    if (m_instance.get() == this || !m_instance) isDestroy = true;
}

engine::RoutineHandle DriverManager::StartOneRoutine(engine::Routine routine) {
    if (!routine.valid()) return {};
    return StartRoutine(std::move(routine));
}

void DriverManager::StopOneRoutine(const engine::RoutineHandle& handle) {
    if (!handle) return;
    StopRoutine(handle);
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::DriverManager, "VyrGame.DriverManager") {}
