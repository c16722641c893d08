/*
 * Describes the settings types to the reflection registry, so that a VyrSetting can be filled from
 * its JSON asset, and supplies the settings used when there is no asset.
 */
#include "framework/core/vyr_setting.h"

#include "engine/reflect/type_registry.h"

VyrGame::VyrSetting VyrGame::VyrSetting::Defaults() {
    // Empty braces keep the member initialisers, for example 1920 by 1080 in landscape.
    return VyrSetting{};
}

ENGINE_REFLECT(VyrGame::GameSetting, "VyrGame.GameSetting") {
    t.Field("runInBackground", &VyrGame::GameSetting::runInBackground);
    t.Field("neverSleep", &VyrGame::GameSetting::neverSleep);
    t.Field("defaultUserId", &VyrGame::GameSetting::defaultUserId);
}

ENGINE_REFLECT(VyrGame::SteamSetting, "VyrGame.SteamSetting") {
    t.Field("steamAppId", &VyrGame::SteamSetting::steamAppId);
    t.Field("supportAchievement", &VyrGame::SteamSetting::supportAchievement);
}

ENGINE_REFLECT(VyrGame::VyrSetting, "VyrGame.VyrSetting") {
    t.Category(engine::TypeCategory::Asset);
    // The quoted names are the keys in the JSON file, so changing one cuts off values already
    // stored under it.
    t.Field("designWidth", &VyrGame::VyrSetting::designWidth);
    t.Field("designHeight", &VyrGame::VyrSetting::designHeight);
    t.Field("isLandscape", &VyrGame::VyrSetting::isLandscape);
    t.Field("versionInfo", &VyrGame::VyrSetting::versionInfo);
    t.Field("gameSetting", &VyrGame::VyrSetting::gameSetting);
    t.Field("steamSetting", &VyrGame::VyrSetting::steamSetting);
    t.Field("svnSetting", &VyrGame::VyrSetting::svnSetting);
    t.Field("tarvelNet", &VyrGame::VyrSetting::tarvelNet);
    t.Field("email", &VyrGame::VyrSetting::email);
}
