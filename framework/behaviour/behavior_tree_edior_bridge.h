#pragma once
// BehaviorTreeEdiorBridge: a notice for editor tools that some trees changed
// (the argument is the list of trees, boxed).

#include "engine/core/any.h"
#include "engine/core/delegate.h"

namespace VyrGame {

class BehaviorTreeEdiorBridge {
  public:
    using Handler = engine::Delegate<engine::Any>;

    static void AddOnDirtyBehaviorTree(Handler handler) { Handlers().Add(std::move(handler)); }
    static void RemoveOnDirtyBehaviorTree(const Handler& handler) { Handlers().Remove(handler); }
    // Calls every handler with the list; nothing when there is none.
    static void SetDirtyBehaviorTree(const engine::Any& list);

  private:
    static engine::DelegateList<engine::Any>& Handlers();
};

}  // namespace VyrGame
