/*
 * Describes the save settings to the engine's reflection registry, pairing quoted names with enum
 * values and members so that settings can be reached by name.
 */
#include "framework_data/save/save_setting.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT_ENUM(VyrGame::EncryptType, "VyrGame.EncryptType") {
    t.Value("None", VyrGame::EncryptType::None);
    t.Value("DES", VyrGame::EncryptType::DES);
}

ENGINE_REFLECT(VyrGame::BaseSaveSetting, "VyrGame.BaseSaveSetting") {
    t.Field("debugMode", &VyrGame::BaseSaveSetting::debugMode);
    t.Field("saveInterval", &VyrGame::BaseSaveSetting::saveInterval);
    t.Field("encryptType", &VyrGame::BaseSaveSetting::encryptType);
    t.Field("encryptKey", &VyrGame::BaseSaveSetting::encryptKey);
    t.Field("encryptIV", &VyrGame::BaseSaveSetting::encryptIV);
}

ENGINE_REFLECT(VyrGame::SaveSettingForFile, "VyrGame.SaveSettingForFile") {
    // Links to the fields registered for the base above, so only autoBackup is listed here.
    t.Base<VyrGame::BaseSaveSetting>();
    t.Field("autoBackup", &VyrGame::SaveSettingForFile::autoBackup);
}
