/*
 * Creates, stores, switches and shuts down flows, keyed by class. Register and Change look a type
 * up with Get and build a new one from its FlowTypeRegistry entry, and Store initialises it. The
 * table and the current flow hold separate references, so a flow taken out of the table can still
 * be the current one.
 */
#include "game/flow/flow_manager.h"

#include <string>

#include "engine/log/log.h"

namespace Brinmor4 {

using VyrGame::FlowTypeRegistry;
using VyrGame::IFlow;

std::shared_ptr<IFlow> FlowManager::Get(std::type_index type) const {
    for (const auto& [t, flow] : _flows) {
        if (t == type) return flow;
    }
    return nullptr;
}

bool FlowManager::Contains(std::type_index type) const {
    return Get(type) != nullptr;
}

void FlowManager::Store(std::type_index type, std::shared_ptr<IFlow> flow) {
    // The hook runs before the flow is in the table, so a Get for this type from inside OnInit
    // does not find it yet.
    flow->OnInit();
    _flows.emplace_back(type, std::move(flow));
}

std::shared_ptr<IFlow> FlowManager::Register(std::type_index type) {
    if (auto stored = Get(type)) {
        engine::Log::Error("重复注册的流程 " + FlowTypeRegistry::NameOf(type));
        return stored;
    }
    const FlowTypeRegistry::Entry* entry = FlowTypeRegistry::Find(type);
    if (entry == nullptr) {
        engine::Log::Error(FlowTypeRegistry::NameOf(type) + " is not assigned from " +
                           FlowTypeRegistry::NameOf(typeid(IFlow)));
        return nullptr;
    }
    auto flow = entry->create();
    Store(type, flow);
    return flow;
}

void FlowManager::Register(std::shared_ptr<IFlow> flow) {
    if (!flow) return;
    // typeid on a reference to a polymorphic object yields its dynamic class, so the flow is filed
    // under its own class and not under IFlow.
    const IFlow& object = *flow;
    std::type_index type = typeid(object);
    if (Contains(type)) {
        engine::Log::Error("重复注册的流程 " + FlowTypeRegistry::NameOf(type));
        return;
    }
    Store(type, std::move(flow));
}

void FlowManager::Change(std::type_index type) {
    std::shared_ptr<IFlow> target = Get(type);
    if (!target) {
        const FlowTypeRegistry::Entry* entry = FlowTypeRegistry::Find(type);
        if (entry == nullptr) {
            engine::Log::Error(FlowTypeRegistry::NameOf(type) + " is not assigned from " +
                               FlowTypeRegistry::NameOf(typeid(IFlow)));
            return;
        }
        target = entry->create();
        Store(type, target);
    }
    if (_current) _current->OnLeave();
    // Set before OnEnter, so that a Change made inside that hook leaves the flow being entered and
    // not the previous one.
    _current = target;
    target->OnEnter();
}

bool FlowManager::Remove(std::type_index type) {
    for (auto it = _flows.begin(); it != _flows.end(); ++it) {
        if (it->first == type) {
            // This copy keeps the flow alive while its hook runs, even if the hook drops the
            // table's reference.
            std::shared_ptr<IFlow> flow = it->second;
            flow->OnShutDown();
            // The shut-down hook may itself have changed the table.
            for (auto jt = _flows.begin(); jt != _flows.end(); ++jt) {
                if (jt->first == type) {
                    _flows.erase(jt);
                    break;
                }
            }
            return true;
        }
    }
    return false;
}

void FlowManager::ShutDown() {
    // Work on a copy: a shut-down hook must not disturb the walk.
    auto flows = _flows;
    for (const auto& [type, flow] : flows) flow->OnShutDown();
    _flows.clear();
    _current.reset();
}

}  // namespace Brinmor4
