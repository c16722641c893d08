#pragma once
// Counting tree nodes.
//   ClickCounter   `counter` goes up by one at every run; success when it
//                  now equals `count`, failure otherwise (so exactly one run
//                  succeeds; with `count` 0 none does). The count lives with
//                  the tree, so it starts again when the scene is loaded anew.
//   Counter        raises the shared `count` by one and succeeds. With
//                  `savedValue` the count is read from the main save store
//                  under `saveKey` at each start (0 when absent) and stored
//                  back there as an integer at the end of the run. An empty
//                  key or a save section's key is refused with an error, so
//                  a count never overwrites a section.
// Counter and IsCounterSatisfy with the same key share one stored number.

#include <string>

#include "engine/bt/shared_variable.h"
#include "framework/behaviour/base_tree_action.h"

namespace Brinmor4::Nodes {

class ClickCounter : public VyrGame::BaseTreeAction {
  public:
    int count = 0;
    int counter = 0;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

class Counter : public engine::bt::Action {
  public:
    engine::bt::SharedField<int> count;
    engine::bt::SharedField<bool> savedValue;
    engine::bt::SharedField<std::string> saveKey;

    // The integer stored under `key` in the main store, 0 when absent (or
    // when there is no store).
    static int StoredCount(const std::string& key);
    // False for an empty key and for the key of a save section of the main
    // store: such a count is neither read nor stored (an error is logged).
    static bool IsUsableKey(const std::string& key);

  protected:
    void OnBegin() override;
    engine::bt::TaskStatus OnTick() override;
    void OnFinish() override;
};

}  // namespace Brinmor4::Nodes
