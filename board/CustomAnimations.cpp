/*
 * Shows the board's visual effects by turning an effect kind and a cell into a copy of a template
 * in the scene. A request enters through doAnim, which picks the template (directly or through
 * templateOf) and the position, then hands both to place. That step takes the copy from the pool
 * while the level pools, or instantiates a fresh one otherwise. Template paths are plain string
 * fields, and an empty or unknown one ends the request silently. The one thing remembered between
 * requests is the map of templates' own positions and rotations, which the pooled path fills on
 * first use.
 */
#include "board/CustomAnimations.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/pool/Pools.hpp"

namespace game {

using C = CustomAnimations;

// Pairs each name with a pointer to member, so a caller can read or set a field by name on an
// instance it holds. The size 35 stands here and in the header and must follow the list: an extra
// entry does not compile, while a missing one leaves a last pair with a null name and a null
// member pointer.
const std::array<std::pair<const char*, std::string C::*>, 35>& C::templateFields() {
    static const std::array<std::pair<const char*, std::string C::*>, 35> fields{{
        {"PieceDestroyEffect", &C::PieceDestroyEffect}, {"noMoreMoves", &C::noMoreMoves},
        {"horizontalAnim", &C::horizontalAnim},         {"verticalAnim", &C::verticalAnim},
        {"TRBLAnim", &C::TRBLAnim},                     {"TLBRAnim", &C::TLBRAnim},
        {"starAnim", &C::starAnim},                     {"rainbowAnim", &C::rainbowAnim},
        {"bombAnim", &C::bombAnim},                     {"rockAnim", &C::rockAnim},
        {"lockAnim", &C::lockAnim},                     {"iceAnim", &C::iceAnim},
        {"shadedAnim", &C::shadedAnim},                 {"convertingAnim", &C::convertingAnim},
        {"treasureCollectedAnim", &C::treasureCollectedAnim}, {"combo_nice", &C::combo_nice},
        {"combo_great", &C::combo_great},               {"combo_excellent", &C::combo_excellent},
        {"combo_amazing", &C::combo_amazing},           {"magic_time", &C::magic_time},
        {"CountDownBoom", &C::CountDownBoom},           {"CountDownBoom_match", &C::CountDownBoom_match},
        {"randomMonster_dead", &C::randomMonster_dead}, {"hecheng_effect", &C::hecheng_effect},
        {"piece_lanse", &C::piece_lanse},               {"piece_hongse", &C::piece_hongse},
        {"piece_lvse", &C::piece_lvse},                 {"piece_huangse", &C::piece_huangse},
        {"piece_hese", &C::piece_hese},                 {"piece_zise", &C::piece_zise},
        {"plane_weihua", &C::plane_weihua},             {"plane_bingshan", &C::plane_bingshan},
        {"plane_shitouposui", &C::plane_shitouposui},   {"plane_zhalan", &C::plane_zhalan},
        {"plane_yinseposui", &C::plane_yinseposui},
    }};
    return fields;
}

void C::awake() { gm = getComponent<GameManager>(); }

// Returns a reference to the field itself, so it follows later changes of that field and must not
// outlive this component. The fallback is a static empty string because a reference to a local one
// would dangle.
const std::string& C::templateOf(animType type) const {
    static const std::string none;
    switch (type) {
    case animType::GLOBALDESTROY: return PieceDestroyEffect;
    case animType::NOMOREMOVES: return noMoreMoves;
    case animType::ARROWH: return horizontalAnim;
    case animType::ARROWV: return verticalAnim;
    case animType::STAR: return starAnim;
    case animType::RAINBOW: return rainbowAnim;
    case animType::BOMB: return bombAnim;
    case animType::ARROWTRBL: return TRBLAnim;
    case animType::ARROWTLBR: return TLBRAnim;
    case animType::ROCKHIT: return rockAnim;
    case animType::LOCKHIT: return lockAnim;
    case animType::ICEHIT: return iceAnim;
    case animType::SHADEHIT: return shadedAnim;
    case animType::CONVERTSPEC: return convertingAnim;
    case animType::TREASURECOLLECTED: return treasureCollectedAnim;
    case animType::COMBONICE: return combo_nice;
    case animType::COMBOGREAT: return combo_great;
    case animType::COMBOEXCELLENT: return combo_excellent;
    case animType::COMBOAMAZING: return combo_amazing;
    case animType::MAGICTIME: return magic_time;
    case animType::COUNTDOWNBOOM: return CountDownBoom;
    case animType::COUNTDOWNMATCH: return CountDownBoom_match;
    case animType::RANDOMMONSTERDEAD: return randomMonster_dead;
    case animType::STRIPEDMADE: return hecheng_effect;
    // The colour bursts follow the colour slots, not the field order.
    case animType::BLUEBURST: return piece_lanse;
    case animType::YELLOWBURST: return piece_huangse;
    case animType::GREENBURST: return piece_lvse;
    case animType::REDBURST: return piece_hongse;
    case animType::BROWNBURST: return piece_hese;
    case animType::PURPLEBURST: return piece_zise;
    case animType::WAFERSHARDS: return plane_weihua;
    case animType::ICESHARDS: return plane_bingshan;
    case animType::STONESHARDS: return plane_shitouposui;
    case animType::FENCESHARDS: return plane_zhalan;
    case animType::SILVERSHARDS: return plane_yinseposui;
    default: return none;
    }
}

// Returns the copy, or null when the path is empty, the engine has no such template, or no copy
// could be made. With ownPlace set, `at` is ignored.
engine::SceneObject* C::place(const std::string& path, engine::Vec3 at, bool ownPlace) {
    engine::Engine& e = engine::Engine::get();
    if (path.empty() || !e.hasTemplate(path)) return nullptr;
    if (RunningLevel::isPooling()) {
        engine::Pool& pool = engine::Pools::get(animPoolName);
        // A pooled copy is placed by the pool: one that keeps the template's
        // own place is put back there, not left at the world's origin.
        const Place own = ownPlace ? ownPlaceOf(path) : Place{};
        // The position is set again after the spawn, and the rotation with it, so a reused copy
        // does not keep what an earlier use left. Without ownPlace, `own` is a zero Place, so the
        // same rotation line turns the copy upright.
        engine::SceneObject* o = pool.spawn(path, ownPlace ? own.position : at);
        if (o) o->transform().setPosition(ownPlace ? own.position : at);
        if (o) o->transform().setLocalEulerAngles(own.rotation);
        return o;
    }
    engine::SceneObject* o = e.instantiate(path);
    // A fresh copy already stands where its template puts it, so ownPlace needs no work here;
    // otherwise both position and rotation are overwritten.
    if (o && !ownPlace) {
        o->transform().setPosition(at);
        o->transform().setLocalEulerAngles({});
    }
    return o;
}

// Reads the place from a throwaway copy, since it is known only once the template is instantiated.
// Later calls for the same path answer from the map.
C::Place C::ownPlaceOf(const std::string& path) {
    if (auto it = ownPlaces_.find(path); it != ownPlaces_.end()) return it->second;
    Place p;
    if (engine::SceneObject* probe = engine::Engine::get().instantiate(path)) {
        p = {probe->transform().position(), probe->transform().localEulerAngles()};
        // Switched off before it is destroyed, so the probe does not show up as an effect of its
        // own.
        probe->setActive(false);
        engine::Engine::get().destroy(probe);
    }
    // A failed instantiation is stored too, as a zero place, and is not tried again for that path.
    return ownPlaces_[path] = p;
}

void C::doAnim(animType type, int x, int y) {
    GameManager* g = gm.get();
    // Falls back to the running level's manager when the lookup in awake found none or has not run
    // yet.
    if (!g) g = RunningLevel::gm.get();
    if (!g || int(type) < 0 || int(type) > 36) return;
    // May be null. The cases that need a cell test it themselves, because NOMOREMOVES plays
    // without one.
    Board* cell = g->board(x, y);
    auto cellAt = [&](int cx, int cy) -> Board* { return g->board(cx, cy); };
    switch (type) {
    case animType::NOMOREMOVES: place(noMoreMoves, {}, true); return;
    case animType::ARROWVH:
        if (verticalAnim.empty() || horizontalAnim.empty() || !cell) return;
        place(verticalAnim, cell->position, false);
        place(horizontalAnim, cell->position, false);
        return;
    case animType::ARROWTX:
        if (verticalAnim.empty() || horizontalAnim.empty() || !cell) return;
        place(verticalAnim, cell->position, false);
        place(horizontalAnim, cell->position, false);
        // The side neighbours get vertical stripes and those above and below get horizontal ones,
        // making three columns and three rows. A missing neighbour is skipped: at a corner (0, 0)
        // with no cells to the left or below, two vertical and two horizontal stripes remain.
        if (Board* b = cellAt(x + 1, y)) place(verticalAnim, b->position, false);
        if (Board* b = cellAt(x - 1, y)) place(verticalAnim, b->position, false);
        if (Board* b = cellAt(x, y + 1)) place(horizontalAnim, b->position, false);
        if (Board* b = cellAt(x, y - 1)) place(horizontalAnim, b->position, false);
        return;
    case animType::COMBONICE:
    case animType::COMBOGREAT:
    case animType::COMBOEXCELLENT:
    case animType::COMBOAMAZING:
    case animType::MAGICTIME:
        if (!cell) return;
        // The cell gives only its depth here; x and y are used as world coordinates. For cell (3,
        // 5) at z = 0 the copy goes to (3, 5, -10), wherever that cell lies in the world.
        place(templateOf(type), {float(x), float(y), cell->position.z - 10}, false);
        return;
    case animType::COUNTDOWNBOOM:
        if (!cell) return;
        place(CountDownBoom, {0, 0, cell->position.z - 10}, false);
        return;
    default:
        if (!cell) return;
        place(templateOf(type), cell->position, false);
        return;
    }
}

} // namespace game
