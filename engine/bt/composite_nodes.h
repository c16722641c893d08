#pragma once
// The built-in composites.
//   Sequence          children in order until one fails (Failure) or all
//                     succeed (Success).
//   Selector          children in order until one succeeds (Success) or all
//                     fail (Failure).
//   Parallel          every child ticks each tick; a failure aborts the rest
//                     and fails; all succeeded: Success.
//   ParallelSelector  every child ticks each tick; a success aborts the rest
//                     and succeeds; all failed: Failure.
//   RandomSequence, RandomSelector: as Sequence and Selector over an order
//                     shuffled at each entry (seeded with `seed` when
//                     `useSeed` is set, else from the shared generator).

#include <vector>

#include "engine/bt/node.h"
#include "engine/math/random.h"

namespace engine::bt {

class Sequence : public Composite {
  protected:
    void OnBegin() override { index_ = 0; }
    TaskStatus OnTick() override;
    std::size_t index_ = 0;
};

class Selector : public Composite {
  protected:
    void OnBegin() override { index_ = 0; }
    TaskStatus OnTick() override;
    std::size_t index_ = 0;
};

// Shared part of the parallel composites: which children finished this run.
class ParallelComposite : public Composite {
  protected:
    void OnBegin() override { done_.assign(children_.size(), false); }
    // Ticks every child not finished yet; the first `stopOn` aborts the rest.
    TaskStatus TickAll(TaskStatus stopOn);
    std::vector<bool> done_;
};

class Parallel : public ParallelComposite {
  protected:
    TaskStatus OnTick() override { return TickAll(TaskStatus::Failure); }
};

class ParallelSelector : public ParallelComposite {
  protected:
    TaskStatus OnTick() override { return TickAll(TaskStatus::Success); }
};

// Shared part of the random composites: the shuffled order.
class RandomComposite : public Composite {
  public:
    int seed = 0;
    bool useSeed = false;

  protected:
    void OnCreated() override;
    void OnBegin() override;
    std::vector<std::size_t> order_;
    std::size_t index_ = 0;
    RandomGenerator generator_;
};

class RandomSequence : public RandomComposite {
  protected:
    TaskStatus OnTick() override;
};

class RandomSelector : public RandomComposite {
  protected:
    TaskStatus OnTick() override;
};

}  // namespace engine::bt
