// The drag preview: markers over the cells that the booster in hand would
// hit. The row and column previews light their cells one after another in
// waves of 0.1 s steps, a new wave about every half second.
#include "boosters/PropertyControl.hpp"

#include <any>
#include <utility>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "boosters/BoosterMarker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

namespace {

constexpr float kMarkerLift = 12; // in front of the pieces and panels
constexpr float kWaveStep = 0.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kWaveSeconds = 0.5f;

void hide(const engine::Ref<engine::SceneObject>& o) {
    if (o) o->setActive(false);
}

} // namespace

bool PropertyControl::takesMarker(const Board* cell) const { return cell && cell->panel && cell->panel->defaultPanel; }

void PropertyControl::placeMarker(engine::SceneObject* marker, const Board* cell) const {
    marker->transform().setPosition({cell->position.x, cell->position.y, cell->position.z - kMarkerLift});
}

void PropertyControl::CreatePropertyMarkers(int tag) {
    engine::Engine& e = engine::Engine::get();
    for (auto& m : property_array)
        if (m) e.destroy(m.get());
    property_array.clear();
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) return;
    int copies = 0;
    const std::string* path = &property_di;
    switch (tag) {
    case 2: copies = 1; break;
    case 3: copies = 9; break;
    case 4: copies = gm->boardWidth, path = &property_di1; break;
    case 5: copies = gm->boardHeight, path = &property_di1; break;
    default: return;
    }
    if (path->empty() || !e.hasTemplate(*path)) return;
    for (int i = 0; i < copies; ++i) {
        engine::SceneObject* m = e.instantiate(*path, gameObject());
        if (!m) continue;
        // Hidden until the pointer is over a cell: the same frame places them.
        m->setActive(false);
        property_array.emplace_back(m);
    }
}

void PropertyControl::ResetPropertyMarkerPositions(int tag, int u, int v) {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) return;
    if (tag == 2) {
        Board* cell = gm->board(u, v);
        if (!takesMarker(cell)) return;
        for (auto& m : property_array)
            if (m) {
                m->setActive(true);
                placeMarker(m.get(), cell);
            }
        return;
    }
    if (tag == 3) {
        size_t k = 0;
        for (int x = u - 1; x <= u + 1; ++x)
            for (int y = v - 1; y <= v + 1; ++y) {
                Board* cell = gm->board(x, y);
                if (!takesMarker(cell) || k >= property_array.size()) continue;
                if (auto& m = property_array[k++]) {
                    m->setActive(true);
                    placeMarker(m.get(), cell);
                }
            }
        for (; k < property_array.size(); ++k) hide(property_array[k]);
        return;
    }
    if (tag == 4) lineWave(tag, v);
    if (tag == 5) lineWave(tag, u);
}

void PropertyControl::lineWave(int tag, int line) {
    GameManager* gm = RunningLevel::gm.get();
    int& last = tag == 4 ? ver_y : height_x;
    if (line != last) {
        // A new line: one frame with nothing shown, then its first wave.
        last = line;
        leiji_time = 0;
        stopRoutine(markerRoutine);
        for (auto& m : property_array) hide(m);
        return;
    }
    if (leiji_time == 0) {
        int n = 0;
        const int cells = tag == 4 ? gm->boardWidth : gm->boardHeight;
        for (int i = 0; i < cells; ++i) {
            // The row from the first column, the column from the top row down.
            const int k = tag == 4 ? i : cells - 1 - i;
            if (size_t(k) >= property_array.size()) continue;
            auto& m = property_array[size_t(k)];
            hide(m);
            Board* cell = tag == 4 ? gm->board(k, line) : gm->board(line, k);
            if (!m || !takesMarker(cell)) continue;
            placeMarker(m.get(), cell);
            startRoutine(markerRoutine, std::make_pair(m, float(n) * kWaveStep));
            ++n;
        }
        leiji_time += engine::Time::deltaTime();
        return;
    }
    const float before = leiji_time;
    leiji_time += engine::Time::deltaTime();
    if (before > kWaveSeconds) leiji_time = 0;
}

void PropertyControl::HideAllproperty() {
    if (property_array.empty()) return;
    stopRoutine(markerRoutine);
    for (auto& m : property_array) hide(m);
}

engine::Routine PropertyControl::destroyInTimeRoutine(engine::Ref<engine::SceneObject> obj, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (!obj) co_return;
    obj->setActive(true);
    auto* sprite = obj->getComponent<engine::SpriteRenderer>();
    if (!sprite) co_return;
    // The fade runs from full to clear from its beginning; at its end the marker hides itself.
    engine::Tween::cancelAll(obj.get());
    sprite->setAlpha(1);
    engine::Ref<engine::SpriteRenderer> s(sprite);
    engine::Tween::value(obj.get(), 1, 0, kFadeSeconds, [s](float a, const std::any&) {
        if (s) s->setAlpha(a);
    }).setOnComplete([obj] {
        if (!obj) return;
        if (auto* di = obj->getComponent<BoosterMarker>()) di->hidegameobject();
    });
}

} // namespace game
