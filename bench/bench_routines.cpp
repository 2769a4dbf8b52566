// Cost of the routine scheduler: many routines waiting on scaled time.
#include <benchmark/benchmark.h>

#include "harness/Harness.hpp"

namespace {

// Adds nothing to Component; it is only there to own the routines that the benchmarks start and
// stop.
class Ticker : public engine::Component {};

engine::Routine tick(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::WaitForSeconds(0.05);
    }
}

void BM_RoutineFrame(benchmark::State& state) {
    testing_support::Harness h;
    auto* obj = h.engine().create("ticker");
    auto* c = obj->addComponent<Ticker>();
    int counter = 0;
    // All routines raise the same counter, which therefore has to stay alive while they are
    // stepped.
    for (int i = 0; i < state.range(0); ++i) c->startRoutine(tick(&counter));
    for (auto _ : state) h.step();
    benchmark::DoNotOptimize(counter);
    // An item is one routine in one frame: 50 iterations with 100 routines count as 5000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineFrame)->Arg(100)->Arg(1000);

void BM_RoutineStartStop(benchmark::State& state) {
    testing_support::Harness h;
    auto* obj = h.engine().create("ticker");
    auto* c = obj->addComponent<Ticker>();
    int counter = 0;
    for (auto _ : state) {
        auto r = c->startRoutine(tick(&counter));
        // Stopped in the iteration that started it, so live routines do not pile up as the loop
        // runs.
        c->stopRoutine(r);
    }
    h.step();
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutineStartStop);

} // namespace
