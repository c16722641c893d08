/*
 * Connects the game's eight save sections to the default store and can make them all forget what
 * they loaded. Registration hands over each section's shared instance, and forgetting works on the
 * same set of classes.
 */
#include "game/save/game_save_sections.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "game/save/global_save_data.h"
#include "game/save/level_map_save_data.h"

namespace Brinmor4 {

void RegisterGameSaveSections() {
    auto store = VyrGame::Visitor::SaveData()->Default();
    store->RegisterSubData(DoorsSaveData::SharedInstance());
    store->RegisterSubData(MiniGameSaveData::SharedInstance());
    store->RegisterSubData(PropSaveData::SharedInstance());
    store->RegisterSubData(PropBackpackSaveData::SharedInstance());
    store->RegisterSubData(AnimSaveData::SharedInstance());
    store->RegisterSubData(MiniGameInputSaveData::SharedInstance());
    store->RegisterSubData(LevelMapSaveData::SharedInstance());
    store->RegisterSubData(GlobalSaveData::SharedInstance());
}

// A section that still holds data skips reading the store when it is loaded, so each one must be
// dropped here to be read afresh. A section added to the registration above needs a line here too.
// The sections stay registered and the stored text is not touched.
void Internal_ForgetGameSaveSections() {
    DoorsSaveData::Instance().Internal_Forget();
    MiniGameSaveData::Instance().Internal_Forget();
    PropSaveData::Instance().Internal_Forget();
    PropBackpackSaveData::Instance().Internal_Forget();
    AnimSaveData::Instance().Internal_Forget();
    MiniGameInputSaveData::Instance().Internal_Forget();
    LevelMapSaveData::Instance().Internal_Forget();
    GlobalSaveData::Instance().Internal_Forget();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::PropBackpackItem, "Brinmor4.PropBackpackItem") {
    t.Field("propID", &Brinmor4::PropBackpackItem::propID);
    t.Field("usageCount", &Brinmor4::PropBackpackItem::usageCount);
}
