/*
 * Both static calls go through Instance(), so even Initialized() creates the object once a world
 * exists; with no world it answers false and Init drops the id.
 */
#include "framework_data/social/steam_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"

namespace VyrGame {

SteamManager* SteamManager::Instance() {
    if (!s_instance) {
        engine::World* world = engine::World::Current();
        if (world == nullptr) return nullptr;
        engine::SceneObject* object = world->CreateObject("SteamManager");
        s_instance = engine::Ref<SteamManager>(object->AddComponent<SteamManager>());
    }
    return s_instance.get();
}

bool SteamManager::Initialized() {
    SteamManager* instance = Instance();
    return instance != nullptr && instance->m_bInitialized;
}

void SteamManager::Init(unsigned appid) {
    if (SteamManager* instance = Instance()) instance->m_appid = appid;
}

}  // namespace VyrGame

// Empty body: the type is registered by name, with no fields listed.
ENGINE_REFLECT(VyrGame::SteamManager, "VyrGame.SteamManager") {}
