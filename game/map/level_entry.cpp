/*
 * Connects scene objects to the level map. LevelMapObject enters its level in OnStart, which posts
 * an event on the global event centre. FirstTimeEnterLevelTrigger subscribes earlier, in OnAwake,
 * so a trigger created together with the entry object hears that event. The reflection tables at
 * the end expose the components and their fields by name.
 */
#include "game/map/level_entry.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework/tool/vyr_tool.h"
#include "game/event_const.h"
#include "game/map/level_map_manager.h"

namespace Brinmor4 {

void LevelMapObject::OnStart() {
    BaseObject::OnStart();
    LevelMapManager::Instance().EnterLevel(levelName);
}

void FirstTimeEnterLevelTrigger::OnAwake() {
    TriggerObject::OnAwake();
    // Kept in a member because OnDestroyed must pass the same handle to remove the listener.
    _onEnter = VyrGame::EventHandle<engine::Any>(this, &FirstTimeEnterLevelTrigger::OnEnterLevel);
    VyrGame::Visitor::EventCenter().AddListener(EventConst::EnterLevel, _onEnter);
    _listening = true;
}

void FirstTimeEnterLevelTrigger::OnDestroyed() {
    // The flag skips the removal when OnAwake never subscribed.
    if (_listening) VyrGame::Visitor::EventCenter().RemoveListener(EventConst::EnterLevel, _onEnter);
    _listening = false;
    TriggerObject::OnDestroyed();
}

void FirstTimeEnterLevelTrigger::OnEnterLevel(const engine::Any& payload) {
    const auto* args = payload.TryGet<EnterLevelArgs>();
    // A payload of another type gives null and is ignored.
    if (args != nullptr && args->isFirstEnter) VyrGame::VyrTool::TurnTriggers(triggers, true);
}

void AutoUnlockLevel::OnStart() {
    BaseObject::OnStart();
    LevelMapManager::Instance().UnlockAllLevels();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LevelMapObject, "Brinmor4.LevelMapObject") {
    t.Base<VyrGame::BaseObject>();
    t.Field("levelName", &Brinmor4::LevelMapObject::levelName);
}
ENGINE_REFLECT(Brinmor4::FirstTimeEnterLevelTrigger, "Brinmor4.FirstTimeEnterLevelTrigger") {
    t.Base<VyrGame::TriggerObject>();
    t.Field("levelName", &Brinmor4::FirstTimeEnterLevelTrigger::levelName);
    t.Field("triggers", &Brinmor4::FirstTimeEnterLevelTrigger::triggers);
}
ENGINE_REFLECT(Brinmor4::AutoUnlockLevel, "Brinmor4.AutoUnlockLevel") {
    t.Base<VyrGame::BaseObject>();
}
