/*
 * Keeps suspended coroutines and delayed calls as entries in two lists and resumes them when the
 * frame loop runs a pass. AddWait and CallLater append entries with rising sequence numbers;
 * RunDue and RunEndOfFrame walk the lists by index, mark an entry dead and only then resume it, so
 * no entry runs twice. Dead entries stay in place until Compact, which waits until no pass is
 * running. Routines have extra state, so that stopping one from inside its own step postpones
 * freeing its frame until that step has returned.
 */
#include "engine/sched/scheduler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/guarded.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Zero, negative and NaN inputs all fail the comparison and become 0, which is due at the next
// pass that may run the entry.
double SecondsFromFloat(float s) {
    return s > 0.0f ? Clock::FromFloat(s) : 0.0;
}

// An exception_ptr reveals its type only by rethrowing. The pointer must not be null.
bool IsCancellation(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const TaskCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Summed frame steps drift slightly: ten additions of 0.1 give 0.9999999999999999, which would
// miss a target of 1.0 by a whole frame. The slack is 1e-9 up to a target of 1 and grows with it
// beyond that, so 5000 gets 5e-6.
bool Reached(double now, double target) {
    return now + 1e-9 * std::max(1.0, std::abs(target)) >= target;
}
}  // namespace

// top is the outermost frame, which may be suspended inside a nested routine. running counts the
// resumes now on the stack; while it is above zero the frames must not be destroyed.
struct Scheduler::RoutineState {
    std::uint64_t id = 0;
    Routine::Handle top;
    const Component* owner = nullptr;
    std::string where;
    int running = 0;
    bool stopped = false;
};

// Held by unique_ptr so that its address survives growth of the list while it is being resumed.
// For a delayed call req stays at its defaults, so isCall has to be tested before req is used.
struct Scheduler::Entry {
    std::uint64_t seq = 0;
    bool isCall = false;
    bool dead = false;
    WaitRequest req;
    std::int64_t frame = 0;
    double target = 0.0;
    CancellationToken::CallbackId tokenCallback = 0;
    // Delayed calls.
    Ref<Component> callee;
    // Used for comparing identity and never dereferenced; callee tells whether the component still
    // exists.
    const Component* calleePtr = nullptr;
    std::string method;
};

// --- awaitables' entry points ---

namespace detail {
std::uint64_t RegisterWait(WaitRequest request) {
    return Scheduler::Current().AddWait(std::move(request));
}
}  // namespace detail

detail::WaitAwaiter Delay(float seconds, CancellationToken token) {
    return Delay(seconds, DelayType::Scaled, std::move(token));
}

detail::WaitAwaiter Delay(float seconds, DelayType type, CancellationToken token) {
    return {type == DelayType::Scaled ? WaitKind::ScaledSeconds : WaitKind::RealSeconds,
            SecondsFromFloat(seconds),
            {},
            std::move(token)};
}

// --- scheduler ---

Scheduler::Scheduler(Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    Shutdown();
}

Scheduler& Scheduler::Current() {
    return World::Get().scheduler();
}

// The flag goes up first, so code run by destructors of frame locals cannot add work: StartRoutine
// returns an empty handle and AddWait throws.
void Scheduler::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Unhook from tokens first: sources may outlive the scheduler.
    for (auto* list : {&entries_, &endOfFrame_})
        for (auto& e : *list)
            if (!e->dead && e->tokenCallback != 0) e->req.token.Unregister(e->tokenCallback);
    // Task frames have no RoutineState, so their handles must be gathered before the entries go.
    // Waits of routines are left out because destroying the top frame covers them.
    std::vector<std::coroutine_handle<>> taskFrames;
    for (auto* list : {&entries_, &endOfFrame_})
        for (auto& e : *list)
            if (!e->dead && !e->isCall && e->req.routine == 0 && e->req.handle)
                taskFrames.push_back(e->req.handle);
    entries_.clear();
    endOfFrame_.clear();
    // Moved out first, so a destructor that asks about or stops a routine finds an empty table
    // instead of one being iterated.
    auto routines = std::move(routines_);
    routines_.clear();
    byOwner_.clear();
    for (auto& [id, r] : routines)
        if (r->top) r->top.destroy();
    for (auto h : taskFrames) h.destroy();
}

// The target is fixed at registration from the clock the wait follows. At frame time 0.2 a scaled
// wait of 0.3 gets target 0.5, and later changes of time scale affect only how fast the clock gets
// there.
std::uint64_t Scheduler::AddWait(WaitRequest request) {
    if (shutDown_) throw std::logic_error("the scheduler has shut down");
    auto e = std::make_unique<Entry>();
    e->seq = nextSeq_++;
    e->frame = clock_.frameCount();
    switch (request.kind) {
        case WaitKind::ScaledSeconds:
            e->target = clock_.frameTime() + request.seconds;
            break;
        case WaitKind::RealSeconds:
            e->target = clock_.unscaledTime() + request.seconds;
            break;
        default:
            break;
    }
    e->req = std::move(request);
    std::uint64_t seq = e->seq;
    bool endOfFrame = e->req.kind == WaitKind::EndOfFrame;
    if (e->req.token.CanBeCancelled()) {
        // The callback carries the sequence number rather than a pointer, so a lookup decides
        // whether the entry still exists.
        e->tokenCallback = e->req.token.Register([this, seq] { OnTokenTripped(seq); });
    }
    (endOfFrame ? endOfFrame_ : entries_).push_back(std::move(e));
    return seq;
}

std::size_t Scheduler::pendingWaitCount() const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &endOfFrame_})
        for (const auto& e : *list)
            if (!e->dead && !e->isCall) ++n;
    return n;
}

// Leaves the entry in its list, because a pass may be iterating over it. Unhooking the token keeps
// a later trip from calling back for a wait that is already over.
void Scheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.tokenCallback != 0) {
        e.req.token.Unregister(e.tokenCallback);
        e.tokenCallback = 0;
    }
}

// Resumes the wait straight from Cancel, outside the normal passes. It returns right after Resume
// because the resumed code may compact the lists and free the entry.
void Scheduler::OnTokenTripped(std::uint64_t seq) {
    for (auto* list : {&entries_, &endOfFrame_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            Entry* e = (*list)[i].get();
            if (e->seq != seq || e->dead) continue;
            e->dead = true;
            e->tokenCallback = 0;  // the source drops its callbacks itself
            // Set before resuming so the awaiting side can see it. A wait of kind Cancelled is
            // waiting for this very trip, so for it the trip is normal completion.
            if (e->req.cancelled != nullptr && e->req.kind != WaitKind::Cancelled) *e->req.cancelled = true;
            Resume(*e);
            return;
        }
    }
}

bool Scheduler::Due(Entry& e) {
    if (e.isCall) return Reached(clock_.frameTime(), e.target);
    switch (e.req.kind) {
        case WaitKind::NextFrame:
            // Strictly later: a wait registered during the updates of frame 4 is not due in step 6
            // of frame 4, but in frame 5.
            return clock_.frameCount() > e.frame;
        case WaitKind::EndOfFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return Reached(clock_.frameTime(), e.target);
        case WaitKind::RealSeconds:
            return Reached(clock_.unscaledTime(), e.target);
        case WaitKind::Condition: {
            // An entry without a condition counts as due.
            bool due = false;
            // A throwing condition ends the wait (after logging).
            if (!RunGuarded("WaitUntil", [&] { due = e.req.condition ? e.req.condition() : true; }))
                due = true;
            return due;
        }
        // Time never ends this wait; OnTokenTripped does.
        case WaitKind::Cancelled:
            return false;
    }
    return false;
}

// The caller must have marked the entry dead already, since the resumed code can start another
// pass.
void Scheduler::Resume(Entry& e) {
    World* w = World::Current();
    if (e.isCall) {
        Component* c = e.callee.get();
        // The component was destroyed while the call waited, so the call is dropped silently.
        if (c == nullptr) return;
        if (w != nullptr) {
            World::BusyScope busy(*w);
            CallMethod(*c, e.method);
        } else {
            CallMethod(*c, e.method);
        }
        return;
    }
    // Goes through the routine's bookkeeping. The handle may belong to a nested frame rather than
    // to the top one.
    if (e.req.routine != 0) {
        ResumeRoutineFrame(e.req.routine, e.req.handle);
        return;
    }
    if (w != nullptr) {
        World::BusyScope busy(*w);
        e.req.handle.resume();
    } else {
        e.req.handle.resume();
    }
}

// The limit keeps a pass finite: if nextSeq_ is 8 at the start, a routine that resumes and waits
// again gets number 8 or higher and is skipped until the next pass. Indexing is required because
// resumed code can append and reallocate the list. A pass started inside another leaves the flag
// and the compaction to the outer one.
void Scheduler::RunDue() {
    if (shutDown_) return;
    bool outer = !inRunDue_;
    inRunDue_ = true;
    std::uint64_t limit = nextSeq_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->seq >= limit) continue;
        if (!Due(*e)) continue;
        if (e->dead) continue;  // a condition may have stopped its own routine
        Kill(*e);
        Resume(*e);
    }
    if (outer) {
        inRunDue_ = false;
        Compact();
    }
}

// Needs no Due check, as being in this list is enough. Awaiting EndOfFrame again from inside the
// pass waits for the next one.
void Scheduler::RunEndOfFrame() {
    if (shutDown_) return;
    bool outer = !inEndOfFrame_;
    inEndOfFrame_ = true;
    std::uint64_t limit = nextSeq_;
    for (std::size_t i = 0; i < endOfFrame_.size(); ++i) {
        Entry* e = endOfFrame_[i].get();
        if (e->dead || e->seq >= limit) continue;
        Kill(*e);
        Resume(*e);
    }
    if (outer) {
        inEndOfFrame_ = false;
        Compact();
    }
}

// Erasing during a pass would shift the indexes and free the entry in use. remove_if keeps the
// survivors in order, which preserves registration order.
void Scheduler::Compact() {
    if (inRunDue_ || inEndOfFrame_) return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->dead; };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
    endOfFrame_.erase(std::remove_if(endOfFrame_.begin(), endOfFrame_.end(), dead), endOfFrame_.end());
}

// --- routines ---

Scheduler::RoutineState* Scheduler::FindRoutine(std::uint64_t id) const {
    auto it = routines_.find(id);
    return it == routines_.end() ? nullptr : it->second.get();
}

// A refused routine never runs, and its frame is freed by the parameter's destructor or was empty.
// Otherwise the state is stored and the id tagged before the first step, because that step may
// already register waits or stop the routine. The returned handle can belong to a routine that has
// already ended.
RoutineHandle Scheduler::StartRoutine(Routine routine, Component* owner) {
    if (shutDown_) return {};
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextRoutineId_++;
    state->top = h;
    state->owner = owner;
    state->where = (owner ? owner->typeName() : std::string("Routine")) + (owner ? ".Routine" : "");
    h.promise().routineId = state->id;
    std::uint64_t id = state->id;
    routines_.emplace(id, std::move(state));
    if (owner != nullptr) byOwner_[owner].push_back(id);
    ResumeRoutineFrame(id, h);
    return RoutineHandle(id);
}

void Scheduler::ResumeRoutineFrame(std::uint64_t id, std::coroutine_handle<> h) {
    RoutineState* r = FindRoutine(id);
    if (r == nullptr || r->stopped) return;
    ++r->running;
    {
        World* w = World::Current();
        if (w != nullptr) {
            World::BusyScope busy(*w);
            h.resume();
        } else {
            h.resume();
        }
    }
    // Looked up again because the resumed code may have changed the table. With resumes nested,
    // the outermost one does the cleanup.
    r = FindRoutine(id);
    if (r == nullptr) return;
    --r->running;
    if (r->running > 0) return;
    if (r->stopped) {
        DestroyRoutine(id);
        return;
    }
    // Tests the top frame, not h: when a nested child ends, control passes to its parent within
    // the same resume, and the routine goes on.
    if (r->top.promise().finished) {
        const auto& error = r->top.promise().error;
        if (error && !IsCancellation(error)) LogException(r->where, error);
        DestroyRoutine(id);
    }
}

void Scheduler::KillEntriesOf(std::uint64_t routineId) {
    for (auto* list : {&entries_, &endOfFrame_})
        for (auto& e : *list)
            if (!e->dead && !e->isCall && e->req.routine == routineId) Kill(*e);
}

// The order matters. Leaving the table first makes calls from frame destructors find nothing, and
// killing the entries before the frame is destroyed ensures no pass resumes a dead handle.
void Scheduler::DestroyRoutine(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    std::unique_ptr<RoutineState> r = std::move(it->second);
    routines_.erase(it);
    KillEntriesOf(id);
    if (r->owner != nullptr) {
        auto o = byOwner_.find(r->owner);
        if (o != byOwner_.end()) {
            auto& ids = o->second;
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            if (ids.empty()) byOwner_.erase(o);
        }
    }
    if (r->top) r->top.destroy();
    Compact();
}

// While a step is on the stack this only marks the routine; ResumeRoutineFrame destroys it once
// the step suspends or ends. A wait registered in between is killed then too.
void Scheduler::StopRoutine(RoutineHandle handle) {
    RoutineState* r = FindRoutine(handle.id());
    if (r == nullptr) return;
    r->stopped = true;
    KillEntriesOf(r->id);
    if (r->running == 0) DestroyRoutine(r->id);
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    auto o = byOwner_.find(&owner);
    if (o == byOwner_.end()) return;
    // Copied because destroying a routine edits this list and can erase its map slot.
    std::vector<std::uint64_t> ids = o->second;
    for (std::uint64_t id : ids) StopRoutine(RoutineHandle(id));
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    RoutineState* r = FindRoutine(handle.id());
    return r != nullptr && !r->stopped;
}

std::size_t Scheduler::routineCount() const {
    return routines_.size();
}

// --- delayed calls ---

void Scheduler::CallLater(Component& target, std::string_view method, float seconds) {
    if (shutDown_) return;
    const TypeInfo* t = target.typeInfo();
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (m == nullptr) {
        Log::Error("CallLater: " + target.typeName() + " has no method " + std::string(method),
                   target.name());
        return;
    }
    // A delayed call stores no argument, so such a method is refused now instead of failing when
    // due.
    if (m->arg != ArgKind::None) {
        Log::Error("CallLater: " + target.typeName() + "." + std::string(method) + " takes an argument",
                   target.name());
        return;
    }
    auto e = std::make_unique<Entry>();
    e->seq = nextSeq_++;
    e->isCall = true;
    e->frame = clock_.frameCount();
    // At frame time 0.4 a delay of 0.3 becomes due in the first pass at 0.7 or later.
    e->target = clock_.frameTime() + SecondsFromFloat(seconds);
    e->callee = Ref<Component>(&target);
    e->calleePtr = &target;
    e->method = std::string(method);
    entries_.push_back(std::move(e));
}

// Works during a pass as well: the dead mark alone stops the call, and Compact then leaves removal
// to the end of the pass.
void Scheduler::CancelCalls(const Component& target, std::string_view method) {
    for (auto& e : entries_)
        if (!e->dead && e->isCall && e->calleePtr == &target && e->method == method) Kill(*e);
    Compact();
}

void Scheduler::CancelCalls(const Component& target) {
    for (auto& e : entries_)
        if (!e->dead && e->isCall && e->calleePtr == &target) Kill(*e);
    Compact();
}

// Testing callee leaves out calls whose component is gone, even if a new component now has the
// same address.
bool Scheduler::HasPendingCall(const Component& target, std::string_view method) const {
    for (const auto& e : entries_)
        if (!e->dead && e->isCall && e->calleePtr == &target && e->method == method && e->callee) return true;
    return false;
}

bool Scheduler::HasPendingCall(const Component& target) const {
    for (const auto& e : entries_)
        if (!e->dead && e->isCall && e->calleePtr == &target && e->callee) return true;
    return false;
}

}  // namespace engine
