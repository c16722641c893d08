#pragma once
// The game's top-level state machine: a table of flows (one per class, in
// registration order) and the current flow. Every change of stage of the
// program goes through it (Visitor::Flow).

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/iflow_manager.h"

namespace Brinmor4 {

class FlowManager : public VyrGame::IFlowManager {
  public:
    FlowManager() = default;

    using VyrGame::IFlowManager::Change;
    using VyrGame::IFlowManager::Contains;
    using VyrGame::IFlowManager::Get;
    using VyrGame::IFlowManager::Register;
    using VyrGame::IFlowManager::Remove;

    std::shared_ptr<VyrGame::IFlow> Current() const override { return _current; }
    std::shared_ptr<VyrGame::IFlow> Register(std::type_index type) override;
    void Register(std::shared_ptr<VyrGame::IFlow> flow) override;
    std::shared_ptr<VyrGame::IFlow> Get(std::type_index type) const override;
    void Change(std::type_index type) override;
    bool Contains(std::type_index type) const override;
    bool Remove(std::type_index type) override;
    void ShutDown() override;

    std::size_t FlowCount() const { return _flows.size(); }

  private:
    // Runs OnInit, then stores the flow under its class.
    void Store(std::type_index type, std::shared_ptr<VyrGame::IFlow> flow);

    std::vector<std::pair<std::type_index, std::shared_ptr<VyrGame::IFlow>>> _flows;
    std::shared_ptr<VyrGame::IFlow> _current;
};

}  // namespace Brinmor4
