// Cost of posting an event through the event table against calling the same
// handlers directly through std::function in a loop, for 1, 8 and 64
// handlers. The ratio of the two is the overhead of the named, typed,
// snapshot-based post.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "framework/core/event_center.h"

namespace {

// Handler object for the typed and direct benchmarks. Adding to a running total gives every call
// an effect that can be observed afterwards.
struct Sink {
    long total = 0;
    void OnValue(int v) { total += v; }
};

void BM_PostEvent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    VyrGame::EventCenter center;
    std::vector<Sink> sinks(static_cast<std::size_t>(count));
    // Each listener is bound to the address of a vector element, so the vector gets its full size
    // first; growing it later would move the sinks and leave the handlers dangling.
    for (Sink& s : sinks) center.AddListener("Value", VyrGame::EventHandle<int>(&s, &Sink::OnValue));
    int v = 1;
    for (auto _ : state) {
        center.PostEvent("Value", v);
        // Makes the compiler treat the totals as read here, so it cannot merge additions across
        // iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().total);
    // Counts handler calls, not posts: with 64 handlers, one iteration adds 64 items.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PostEventUntyped(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    VyrGame::EventCenter center;
    long total = 0;
    for (int i = 0; i < count; ++i) {
        // The handler unpacks the value itself, and the type given to Get matches the int posted
        // below.
        center.AddListener("Value", VyrGame::EventHandle<engine::Any>(
                                        [&total](const engine::Any& a) { total += a.Get<int>(); }));
    }
    int v = 1;
    for (auto _ : state) {
        center.PostEvent("Value", v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DirectStdFunction(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(count));
    std::vector<std::function<void(int)>> handlers;
    // Ends in the same Sink::OnValue as the typed benchmark, so the work inside the handler is
    // equal.
    for (Sink& s : sinks) handlers.emplace_back([&s](int value) { s.OnValue(value); });
    int v = 1;
    for (auto _ : state) {
        for (const auto& h : handlers) h(v);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().total);
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_PostEvent)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_PostEventUntyped)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_DirectStdFunction)->Arg(1)->Arg(8)->Arg(64);
