/*
 * Implements the timed wait and the logging task, and registers the tasks with the reflection
 * system under string names. A wait fixes its start time and length on entry; each tick then only
 * compares the game clock with them, and a pause is made up for by moving the start forward. The
 * blocks at the end give each registered type its base, category and fields.
 */
#include "engine/bt/task_nodes.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"

namespace engine::bt {
namespace {

// With no current world the time reads as 0.0.
double GameTime() {
    World* w = World::Current();
    return w != nullptr ? w->clock().frameTime() : 0.0;
}

}  // namespace

void Wait::OnBegin() {
    start_ = GameTime();
    // A negative value means "not paused". It is set again at each entry because the node keeps
    // its fields from one run to the next.
    pausedAt_ = -1.0;
    float seconds = waitTime.Value();
    // The length is drawn once per entry, so changing the range later does not affect a wait
    // already under way.
    if (randomWait) seconds = Random::Range(randomWaitMin.Value(), randomWaitMax.Value());
    duration_ = Clock::FromFloat(seconds);
}

TaskStatus Wait::OnTick() {
    // A tiny tolerance absorbs the rounding of sums of frame steps.
    return GameTime() - start_ + 1e-9 >= duration_ ? TaskStatus::Success : TaskStatus::Running;
}

void Wait::OnPaused(bool paused) {
    // Time spent paused does not count towards the wait.
    if (!isRunning()) return;
    if (paused) {
        pausedAt_ = GameTime();
    } else if (pausedAt_ >= 0.0) {
        // Shifts the start by the length of the pause. Started at 10, paused at 12 and resumed at
        // 15, the start becomes 13, so two seconds count as waited, as they did when the pause
        // began.
        start_ += GameTime() - pausedAt_;
        pausedAt_ = -1.0;
    }
}

TaskStatus LogNode::OnTick() {
    if (logError)
        Log::Error(text.Value());
    else
        Log::Info(text.Value());
    return TaskStatus::Success;
}

}  // namespace engine::bt

using engine::TypeCategory;
namespace bt = engine::bt;
ENGINE_REFLECT(bt::Wait, "engine.bt.Wait") {
    t.Base<bt::Action>();
    t.Category(TypeCategory::Node);
    t.Field("waitTime", &bt::Wait::waitTime);
    t.Field("randomWait", &bt::Wait::randomWait);
    t.Field("randomWaitMin", &bt::Wait::randomWaitMin);
    t.Field("randomWaitMax", &bt::Wait::randomWaitMax);
}
ENGINE_REFLECT(bt::Idle, "engine.bt.Idle") {
    t.Base<bt::Action>();
    t.Category(TypeCategory::Node);
}
ENGINE_REFLECT(bt::LogNode, "engine.bt.Log") {
    t.Base<bt::Action>();
    t.Category(TypeCategory::Node);
    t.Field("text", &bt::LogNode::text);
    t.Field("logError", &bt::LogNode::logError);
}

// Registers both tasks for one value type. Suffix must be a string literal, since it is joined to
// the literal before it: "engine.bt.SetShared" with "Bool" gives "engine.bt.SetSharedBool".
#define ENGINE_BT_SHARED_TASKS(T, Suffix)                                               \
    ENGINE_REFLECT(bt::SetShared<T>, "engine.bt.SetShared" Suffix) {                     \
        t.Base<bt::Action>();                                                            \
        t.Category(TypeCategory::Node);                                                  \
        t.Field("variable", &bt::SetShared<T>::variable);                                \
        t.Field("value", &bt::SetShared<T>::value);                                      \
    }                                                                                    \
    ENGINE_REFLECT(bt::CompareShared<T>, "engine.bt.CompareShared" Suffix) {             \
        t.Base<bt::Conditional>();                                                       \
        t.Category(TypeCategory::Node);                                                  \
        t.Field("variable", &bt::CompareShared<T>::variable);                            \
        t.Field("compareTo", &bt::CompareShared<T>::compareTo);                          \
    }

ENGINE_BT_SHARED_TASKS(bool, "Bool")
ENGINE_BT_SHARED_TASKS(int, "Int")
ENGINE_BT_SHARED_TASKS(std::string, "String")
