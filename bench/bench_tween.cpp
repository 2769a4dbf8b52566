// Cost of the tween engine: a board's worth of concurrent tweens every frame,
// and the churn of starting and cancelling them as pieces fall.
#include <benchmark/benchmark.h>

#include <vector>

#include "harness/Harness.hpp"
#include "platform/tween/Tween.hpp"

namespace {

std::vector<engine::SceneObject*> makeObjects(testing_support::Harness& h, int n) {
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(h.engine().create("piece"));
    return out;
}

// 1000 endless tweens (moves, scales and eased path moves mixed) advanced per frame.
void BM_TweenFrame(benchmark::State& state) {
    testing_support::Harness h;
    const auto objects = makeObjects(h, static_cast<int>(state.range(0)));
    for (size_t i = 0; i < objects.size(); ++i) {
        auto* o = objects[i];
        switch (i % 3) {
        case 0: engine::Tween::move(o, {5, 5, 0}, 1).setLoopPingPong().setEase(engine::EaseType::easeInOutSine); break;
        case 1: engine::Tween::scale(o, {1.45f, 1.45f, 1}, 0.5f).setLoopPingPong(); break;
        default:
            engine::Tween::moveTo(o, engine::TweenArgs().path({{0, 0, 0}, {1, 2, 0}, {3, 0, 0}}).time(1).loop(engine::LoopType::pingPong));
        }
    }
    for (auto _ : state) h.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(1000);

// Each frame, every object's move is cancelled and a new one started (the gravity pattern).
void BM_TweenRestartPerFrame(benchmark::State& state) {
    testing_support::Harness h;
    const auto objects = makeObjects(h, static_cast<int>(state.range(0)));
    std::vector<engine::TweenId> ids(objects.size(), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < objects.size(); ++i) {
            engine::Tween::cancel(ids[i]);
            ids[i] = engine::Tween::move(objects[i], {0, -1, 0}, 0.1f);
        }
        h.step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenRestartPerFrame)->Arg(1000);

} // namespace
