/*
 * Registers the authored fields for loading and answers lookups from the map built out of them.
 */
#include "framework/ui/reference_collector.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::ReferenceCollectorData, "VyrGame.ReferenceCollectorData") {
    t.Field("key", &VyrGame::ReferenceCollectorData::key);
    t.Field("refObject", &VyrGame::ReferenceCollectorData::refObject);
}

ENGINE_REFLECT(VyrGame::ReferenceCollector, "VyrGame.ReferenceCollector") {
    t.Field("data", &VyrGame::ReferenceCollector::data);
}

namespace VyrGame {

engine::Object* ReferenceCollector::GetObject(const std::string& key) const {
    auto it = dict.find(key);
    return it != dict.end() ? it->second.get() : nullptr;
}

void ReferenceCollector::OnFieldsLoaded() {
    // Needed because emplace keeps an existing key: without clearing, a second load would still
    // return the old object for "Title".
    dict.clear();
    for (const ReferenceCollectorData& entry : data) dict.emplace(entry.key, entry.refObject);
}

}  // namespace VyrGame
