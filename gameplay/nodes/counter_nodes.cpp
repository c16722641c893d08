/*
 * Counts node runs, in the node itself or in a shared number that can outlive the tree in the save
 * store. A Counter run loads the stored number, raises it and writes it back, in begin, tick and
 * finish; IsUsableKey guards both ends of that path.
 */
#include "gameplay/nodes/counter_nodes.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/save_data_manager.h"
#include "game/save/game_save_sections.h"
#include "game/save/global_save_data.h"
#include "game/save/level_map_save_data.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

TaskStatus ClickCounter::OnTick() {
    // Raised before the compare and not reset here: with count 3 the runs give failure, failure,
    // success, then failure again at 4.
    ++counter;
    return counter == count ? TaskStatus::Success : TaskStatus::Failure;
}

bool Counter::IsUsableKey(const std::string& key) {
    if (key.empty()) return false;
    // Counts share the main store with these sections, so a section added to that store must have
    // its key added here too.
    for (const char* section : {DoorsSaveData::KEY, MiniGameSaveData::KEY, PropSaveData::KEY, PropBackpackSaveData::KEY,
                                AnimSaveData::KEY, MiniGameInputSaveData::KEY, LevelMapSaveData::KEY, GlobalSaveData::KEY})
        if (key == section) return false;
    return true;
}

int Counter::StoredCount(const std::string& key) {
    auto saves = VyrGame::Visitor::SaveData();
    // A bad key reads as 0 without a message; OnFinish logs it at the end of the run.
    if (!saves || !IsUsableKey(key)) return 0;
    return saves->GetData(key, 0);
}

void Counter::OnBegin() {
    // Replaces whatever the shared variable held, so the stored number wins over a change made
    // between runs.
    if (savedValue.Value()) count.SetValue(StoredCount(saveKey.Value()));
}

TaskStatus Counter::OnTick() {
    count.SetValue(count.Value() + 1);
    return TaskStatus::Success;
}

void Counter::OnFinish() {
    if (!savedValue.Value()) return;
    if (!IsUsableKey(saveKey.Value())) {
        // A section's key would have its whole section overwritten by a number.
        engine::Log::Error("Counter: the save key \"" + saveKey.Value() + "\" is empty or a save section's key");
        return;
    }
    auto saves = VyrGame::Visitor::SaveData();
    if (!saves) {
        engine::Log::Error("Counter: there is no save store for \"" + saveKey.Value() + "\"");
        return;
    }
    saves->SetData(saveKey.Value(), count.Value());
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT(Brinmor4::Nodes::ClickCounter, "Brinmor4.Nodes.ClickCounter") {
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("count", &Brinmor4::Nodes::ClickCounter::count);
    t.Field("counter", &Brinmor4::Nodes::ClickCounter::counter);
}
ENGINE_REFLECT(Brinmor4::Nodes::Counter, "Brinmor4.Nodes.Counter") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("count", &Brinmor4::Nodes::Counter::count);
    t.Field("savedValue", &Brinmor4::Nodes::Counter::savedValue);
    t.Field("saveKey", &Brinmor4::Nodes::Counter::saveKey);
}
