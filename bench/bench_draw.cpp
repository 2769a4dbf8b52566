// Drawing cost of a full frame on the software surface: a 9 x 9 board of
// tiles and candies plus 30 HUD-sized labels, as a level shows it.
#include <benchmark/benchmark.h>

#include <string>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

using namespace engine;

namespace {

void buildBoard(Engine& e) {
    SceneObject* cam = e.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    const char* candies[] = {"candy_blue", "candy_yellow", "candy_green", "candy_red", "candy_brown", "candy_purple"};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            // Centres the grid on the origin: column 0 lies at -2.08, column 4 at 0 and column 8
            // at 2.08.
            const Vec3 at{(x - 4) * 0.52f, (y - 4) * 0.52f, 0};
            SceneObject* tile = e.create("tile");
            tile->transform().setPosition(at + Vec3{0, 0, 14});
            tile->addComponent<SpriteRenderer>("board", (x + y) % 2 ? "tile_dark" : "tile_light");
            SceneObject* piece = e.create("piece");
            piece->transform().setPosition(at);
            // One step in x moves the index by 5 and one in y by 3, modulo 6, so no two adjacent
            // candies are alike: (0,0) is blue, (1,0) purple, (0,1) red.
            piece->addComponent<SpriteRenderer>("pieces", candies[(x * 5 + y * 3) % 6]);
        }
    for (int i = 0; i < 30; ++i) {
        SceneObject* label = e.create("label");
        // Three columns and ten rows: i / 3 is a whole-number division, so label 29 lands in
        // column 2, row 9, at x 1.5 and y 0.75.
        label->transform().setPosition({(i % 3 - 1) * 1.5f, 3.f - (i / 3) * 0.25f, -20});
        label->addComponent<TextMesh>("Score " + std::to_string(1000 * i), 20);
    }
}

void BM_DrawBoardFrame(benchmark::State& state) {
    testing_support::Harness h;
    // Declared after the harness it is given, so it is destroyed first.
    testing_support::RenderSession gfx(h);
    buildBoard(h.engine());
    h.step(2); // sets loaded, texts cached
    // Calls renderFrame without stepping the engine, so game logic stays out of the time.
    for (auto _ : state) Graphics::get().renderFrame();
    state.counters["items"] = double(Graphics::get().lastDrawList().size());
    state.SetLabel("time per frame, 81 tiles + 81 candies + 30 labels");
}
BENCHMARK(BM_DrawBoardFrame)->Unit(benchmark::kMillisecond);

void BM_DrawBoardFrameChangingLabels(benchmark::State& state) {
    // Labels whose text changes every frame (score, moves, timer) miss the text cache.
    testing_support::Harness h;
    testing_support::RenderSession gfx(h);
    buildBoard(h.engine());
    h.step(2);
    auto labels = h.engine().findObjectsOfType<TextMesh>();
    int n = 0;
    for (auto _ : state) {
        // n runs on from frame to frame, so no number comes twice: the first frame sets 1, 2, 3
        // and the second 4, 5, 6. The other 27 labels keep their text.
        for (size_t i = 0; i < 3 && i < labels.size(); ++i) labels[i]->setText(std::to_string(++n));
        Graphics::get().renderFrame();
    }
}
BENCHMARK(BM_DrawBoardFrameChangingLabels)->Unit(benchmark::kMillisecond);

} // namespace
