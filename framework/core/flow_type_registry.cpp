/*
 * Keeps one process-wide table of flow classes, filled through AddEntry and searched by type or by
 * name. Lookups are linear and return pointers into the table's vector, so a later add that grows
 * it can invalidate them.
 */
#include "framework/core/flow_type_registry.h"

#include <vector>

#include "engine/core/any.h"

namespace VyrGame {

namespace {

// The function-local static is built on the first call, so registrations made during static
// initialisation find it ready.
std::vector<FlowTypeRegistry::Entry>& Entries() {
    static std::vector<FlowTypeRegistry::Entry> entries;
    return entries;
}

}  // namespace

void FlowTypeRegistry::AddEntry(std::type_index type, std::string name, Factory create) {
    for (Entry& e : Entries()) {
        if (e.type == type) {
            if (!name.empty()) e.name = std::move(name);
            return;
        }
    }
    if (name.empty()) name = engine::ReadableTypeName(type);
    Entries().push_back(Entry{type, std::move(name), std::move(create)});
}

const FlowTypeRegistry::Entry* FlowTypeRegistry::Find(std::type_index type) {
    for (const Entry& e : Entries()) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

const FlowTypeRegistry::Entry* FlowTypeRegistry::FindByName(std::string_view name) {
    // When two classes share a name, the one added first wins.
    for (const Entry& e : Entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::string FlowTypeRegistry::NameOf(std::type_index type) {
    const Entry* e = Find(type);
    return e ? e->name : engine::ReadableTypeName(type);
}

}  // namespace VyrGame
