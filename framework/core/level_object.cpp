/*
 * Exposes the marker's placeholder reference to reflection and deactivates that object on
 * creation, if one is set.
 */
#include "framework/core/level_object.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::LevelObject, "VyrGame.LevelObject") {
    t.Field("fakeObj", &VyrGame::LevelObject::fakeObj);
}

namespace VyrGame {

void LevelObject::OnCreate() {
    if (engine::SceneObject* fake = fakeObj.get()) fake->SetActive(false);
}

}  // namespace VyrGame
