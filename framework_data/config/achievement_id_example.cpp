/*
 * Registers the component's id field by name, so reflection can reach it.
 */
#include "framework_data/config/achievement_id_example.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::AchievementIdExample, "VyrGame.AchievementIdExample") {
    t.Field("achievementId", &VyrGame::AchievementIdExample::achievementId);
}
