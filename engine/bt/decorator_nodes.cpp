/*
 * Each decorator ticks its single child and translates the status it gets back. Returning Running
 * after the child has finished is how the repeating ones loop: the child is then no longer
 * Running, so the next Tick begins it afresh. Inactive is passed up before any translation, so an
 * aborted child does not count as a result. Only Repeater keeps state of its own, the run counter
 * that OnBegin clears.
 */
#include "engine/bt/decorator_nodes.h"

#include "engine/reflect/type_registry.h"

namespace engine::bt {

TaskStatus Inverter::OnTick() {
    // child() takes the front of children_, so a decorator must have its child before it is
    // ticked.
    const TaskStatus r = child().Tick();
    if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
    if (r == TaskStatus::Success) return TaskStatus::Failure;
    if (r == TaskStatus::Failure) return TaskStatus::Success;
    return r;
}

TaskStatus Repeater::OnTick() {
    // A count of zero or less succeeds here without ticking the child at all.
    if (!repeatForever && runs_ >= count) return TaskStatus::Success;
    const TaskStatus r = child().Tick();
    if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
    if (r == TaskStatus::Running) return r;
    // Failed runs count too. With count 2 and a child that finishes in one tick, the first tick
    // leaves runs_ at 1 and returns Running, the second makes it 2 and returns Success.
    ++runs_;
    // Tested before the count, so a failure in the last run gives Failure and not Success.
    if (endOnFailure && r == TaskStatus::Failure) return TaskStatus::Failure;
    if (!repeatForever && runs_ >= count) return TaskStatus::Success;
    // The child has finished; the next tick begins it again.
    return TaskStatus::Running;
}

TaskStatus UntilSuccess::OnTick() {
    const TaskStatus r = child().Tick();
    if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
    // Failure becomes Running here, which keeps this node active for another attempt.
    return r == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus UntilFailure::OnTick() {
    const TaskStatus r = child().Tick();
    if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
    // The child's failure is the awaited event, so it is reported as Success.
    return r == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus ReturnSuccess::OnTick() {
    const TaskStatus r = child().Tick();
    if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
    return r == TaskStatus::Running ? r : TaskStatus::Success;
}

TaskStatus ReturnFailure::OnTick() {
    const TaskStatus r = child().Tick();
    if (r == TaskStatus::Inactive) return r;  // the tree was stopped meanwhile
    return r == TaskStatus::Running ? r : TaskStatus::Failure;
}

}  // namespace engine::bt

using engine::TypeCategory;
ENGINE_REFLECT(engine::bt::Inverter, "engine.bt.Inverter") {
    t.Base<engine::bt::Decorator>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::Repeater, "engine.bt.Repeater") {
    t.Base<engine::bt::Decorator>();
    t.Category(TypeCategory::Node);
    // These fields are the repeater's settings; runs_ is left out because it belongs to the
    // current run.
    t.Field("count", &engine::bt::Repeater::count);
    t.Field("repeatForever", &engine::bt::Repeater::repeatForever);
    t.Field("endOnFailure", &engine::bt::Repeater::endOnFailure);
}
ENGINE_REFLECT(engine::bt::UntilSuccess, "engine.bt.UntilSuccess") {
    t.Base<engine::bt::Decorator>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::UntilFailure, "engine.bt.UntilFailure") {
    t.Base<engine::bt::Decorator>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::ReturnSuccess, "engine.bt.ReturnSuccess") {
    t.Base<engine::bt::Decorator>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(engine::bt::ReturnFailure, "engine.bt.ReturnFailure") {
    t.Base<engine::bt::Decorator>();
    t.Category(TypeCategory::Node);
}
