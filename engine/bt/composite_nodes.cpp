/*
 * Combines the results of a composite's children into one status. The ordered composites share
 * RunInOrder, which keeps its place in index_ between ticks, so a child left Running is the next
 * one ticked. The parallel ones share TickAll, which marks finished children in done_. Node::Tick
 * calls OnBegin ahead of a run's first OnTick, and OnBegin resets this state.
 */
#include "engine/bt/composite_nodes.h"

#include <numeric>
#include <utility>

#include "engine/reflect/type_registry.h"

namespace engine::bt {
namespace {

// Runs children in `order` from `index` until one gives `stopOn`; returns
// Running while a child runs, stopOn when one gave it, else the other result.
TaskStatus RunInOrder(const std::vector<std::unique_ptr<Node>>& children, const std::vector<std::size_t>* order,
                      std::size_t& index, TaskStatus stopOn) {
    while (index < children.size()) {
        // With an order of {2, 0, 1}, position 0 ticks child 2; a null order takes the children as
        // stored.
        Node& child = *children[order != nullptr ? (*order)[index] : index];
        const TaskStatus r = child.Tick();
        // Inactive: the tree was stopped meanwhile; nothing more runs.
        if (r == TaskStatus::Running || r == TaskStatus::Inactive) return r;
        if (r == stopOn) return stopOn;
        ++index;
    }
    // Without children the loop is skipped, so a sequence succeeds and a selector fails.
    return stopOn == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace

TaskStatus Sequence::OnTick() { return RunInOrder(children_, nullptr, index_, TaskStatus::Failure); }
TaskStatus Selector::OnTick() { return RunInOrder(children_, nullptr, index_, TaskStatus::Success); }

TaskStatus ParallelComposite::TickAll(TaskStatus stopOn) {
    bool anyRunning = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A finished child is no longer Running, so ticking it again would begin a new run of it.
        if (done_[i]) continue;
        const TaskStatus r = children_[i]->Tick();
        if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
        if (r == TaskStatus::Running) {
            anyRunning = true;
            continue;
        }
        done_[i] = true;
        if (r == stopOn) {
            // Abort returns at once for children that are not running, so finished ones keep their
            // status.
            for (auto& c : children_) c->Abort();
            return stopOn;
        }
    }
    if (anyRunning) return TaskStatus::Running;
    return stopOn == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}

void RandomComposite::OnCreated() {
    // Seeding happens here and not in OnBegin, so seed and useSeed must be set before the tree's
    // first start.
    if (useSeed) generator_.InitState(seed);
}

void RandomComposite::OnBegin() {
    index_ = 0;
    order_.resize(children_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // Held by reference, so draws advance the node's own generator and the next entry carries on
    // from there.
    RandomGenerator& g = useSeed ? generator_ : Random::Shared();
    // Fisher-Yates.
    for (std::size_t i = order_.size(); i > 1; --i) {
        // Slot i - 1 is filled from the last down to slot 1: three children draw with bounds 3,
        // then 2.
        const auto j = static_cast<std::size_t>(g.Range(0, static_cast<int>(i)));
        std::swap(order_[i - 1], order_[j]);
    }
}

TaskStatus RandomSequence::OnTick() { return RunInOrder(children_, &order_, index_, TaskStatus::Failure); }
TaskStatus RandomSelector::OnTick() { return RunInOrder(children_, &order_, index_, TaskStatus::Success); }

}  // namespace engine::bt

using engine::TypeCategory;
ENGINE_REFLECT(engine::bt::Sequence, "engine.bt.Sequence") {
    t.Base<engine::bt::Composite>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::Selector, "engine.bt.Selector") {
    t.Base<engine::bt::Composite>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::ParallelComposite, "engine.bt.ParallelComposite") {
    t.Base<engine::bt::Composite>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::Parallel, "engine.bt.Parallel") {
    t.Base<engine::bt::ParallelComposite>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::ParallelSelector, "engine.bt.ParallelSelector") {
    t.Base<engine::bt::ParallelComposite>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::RandomComposite, "engine.bt.RandomComposite") {
    t.Base<engine::bt::Composite>();
    t.Category(TypeCategory::Node);
    // Only the two settings are registered; order_, index_ and generator_ stay runtime state.
    t.Field("seed", &engine::bt::RandomComposite::seed);
    t.Field("useSeed", &engine::bt::RandomComposite::useSeed);
}
ENGINE_REFLECT(engine::bt::RandomSequence, "engine.bt.RandomSequence") {
    t.Base<engine::bt::RandomComposite>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::RandomSelector, "engine.bt.RandomSelector") {
    t.Base<engine::bt::RandomComposite>();
    t.Category(TypeCategory::Node);
}
