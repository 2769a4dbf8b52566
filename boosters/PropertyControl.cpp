// The five booster effects on the board.
#include "boosters/PropertyControl.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "boosters/BoosterTags.hpp"
#include "boosters/EffectList.hpp"
#include "kinds/pieces/LollipopPiece.hpp"
#include "kinds/pieces/LollipopPiece_2.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"
#include "state/AudioPlayer.hpp"

namespace game {

namespace {

constexpr float kHammerLead = 0.75f; // the hammer stands this many cells right of its cell
constexpr float kRowLift = 0.375f;   // the row figure runs this many cells above the row
constexpr float kTrailLift = 0.5f;   // the column trail lies just in front of its piece

// An empty cell is ruled out first, so pd() is asked only of a filled one.
bool isLollipop(const Board* b) {
    if (!b || !b->isFilled()) return false;
    return isAnyKind<LollipopPiece, LollipopPiece_2>(b->pd());
}

bool holdsPieceObject(const Board* b) { return b && b->piece() && b->piece()->thisPiece; }

// The column booster re-dresses only the normal pieces and the specials (kinds
// 0 to 5 of the project order); goal and obstacle pieces keep their kinds.
bool turnsStriped(const GameManager& gm, const Board* b) {
    // Kinds are compared by pointer, so the cell must hold the very definition listed in
    // pieceTypes, and the order of that list decides the outcome.
    PieceDefinition* pd = b->pd();
    for (size_t i = 0; i < gm.pieceTypes.size() && i < 6; ++i)
        if (gm.pieceTypes[i] == pd) return true;
    return false;
}

// One cell hit by the one-cell or 3 by 3 booster.
void hitCell(GameManager& gm, Board* cell) {
    // Lollipop pieces take splash damage instead of going through destroyInTime like the other
    // cells.
    if (isLollipop(cell)) cell->SplashDamage();
    else gm.destroyInTime(cell, 0, 10);
}

engine::SpriteRenderer* spriteOf(engine::SceneObject* o) { return o ? o->getComponent<engine::SpriteRenderer>() : nullptr; }

} // namespace

float PropertyControl::cellPitch(const GameManager& gm) {
    // A mirrored board has a negative scale, hence the absolute value, and a scale of 0 counts as
    // 1 so that the pitch doesn't vanish. Size 0.8 at scale -0.5 gives 0.4. PropertyBoom's cell
    // search uses the same pitch.
    const float scale = std::abs(gm.transform().lossyScale().y);
    return gm.size * (scale > 0 ? scale : 1);
}

void PropertyControl::awake() {
    registerRoutine(markerRoutine, [this](const std::any& a) {
        // Whoever starts this routine must pass exactly this pair type, a Ref and a float;
        // std::any_cast throws on anything else.
        const auto& [obj, delay] = std::any_cast<const std::pair<engine::Ref<engine::SceneObject>, float>&>(a);
        return destroyInTimeRoutine(obj, delay);
    });
    registerRoutine("CheckForDeletedParticles", [this](const std::any&) { return CheckForDeletedParticles(); });
}

void PropertyControl::start() {
    height_x = ver_y = -1;
    initEffect();
    startRoutine("CheckForDeletedParticles");
}

// --- spending and effects

void PropertyControl::spend(int tag) {
    BoosterTags::add(tag, -1);
}

void PropertyControl::playSound(int tag) {
    const BoosterTag* t = BoosterTags::byTag(tag);
    // An unknown tag, no player or no entry for the sound leaves the booster silent but doesn't
    // stop it.
    if (!t || !audioPlayer) return;
    if (auto* e = audioPlayer->entry(t->sound)) e->play_withoutGM(audioPlayer.get());
}

void PropertyControl::initEffect() {
    // The order is part of the contract with createEffect's callers: the wand at index 0, the snow
    // effects from 1 on, and the nine effect last. Changing the number of snow effects moves the
    // last index.
    ParticleExamples = {effect_wand};
    ParticleExamples.insert(ParticleExamples.end(), effect_snow.begin(), effect_snow.end());
    ParticleExamples.push_back(effect_nine);
}

void PropertyControl::createEffect(int var, engine::Vec3 pos) {
    if (var < 0 || size_t(var) >= ParticleExamples.size()) return;
    const std::string& path = ParticleExamples[size_t(var)];
    engine::Engine& e = engine::Engine::get();
    if (path.empty() || !e.hasTemplate(path)) return;
    // While the level pools, copies come from its particle pool and otherwise they are made new.
    // In both cases x and y are then set from pos, while z stays what the copy came with.
    engine::SceneObject* o = RunningLevel::isPooling() ? engine::Pools::get(RunningLevel::particlePoolName).spawn(path, pos)
                                                   : e.instantiate(path);
    if (!o) return;
    const float z = o->transform().position().z;
    o->transform().setPosition({pos.x, pos.y, z});
    keepEffect(onScreenParticles, o);
}

engine::Routine PropertyControl::CheckForDeletedParticles() { return pruneEffects(onScreenParticles); }

void PropertyControl::RefreshNotBuy() {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) return;
    playSound(1);
    // There is no count check here. The caller makes sure there is one to spend, as ReFresh and
    // the button press do.
    spend(1);
    gm->property_refresh();
}

void PropertyControl::ReFresh() {
    if (BoosterTags::count(1) >= 1) RefreshNotBuy();
}

void PropertyControl::OneNotBuy(int i, int j) {
    GameManager* gm = RunningLevel::gm.get();
    Board* cell = gm ? gm->board(i, j) : nullptr;
    // Without a level or a cell nothing is spent. Past this point the booster is gone, even if the
    // level ends before the blow lands.
    if (!cell) return;
    spend(2);
    if (engine::SceneObject* hammer = one_moban.get()) {
        const float z = hammer->transform().position().z;
        // At a pitch of 0.8, a cell at x = 2 puts the hammer at 2.6. Its z is left alone.
        hammer->transform().setPosition({cell->position.x + kHammerLead * cellPitch(*gm), cell->position.y, z});
        hammer->transform().setLocalEulerAngles({0, 0, 0});
        hammer->setActive(true);
        // An earlier swing may still be fading. Left running, it would go on lowering the alpha
        // and then hide the hammer during the new swing.
        engine::Tween::cancelAll(hammer);
        if (auto* s = spriteOf(hammer)) s->setAlpha(1);
        // The callback holds a Ref and tests it, because the hammer may be gone by the time the
        // tween completes.
        engine::Ref<engine::SceneObject> h(hammer);
        // The swing down onto the cell, then the follow-through and the fade.
        engine::Tween::rotate(hammer, {0, 0, -90.66522f}, 0.2f).setDelay(0.05f).setOnComplete([this, h] {
            if (h) oneAnimationFinish(h.get());
        });
    }
    // The wait of 0.25 s matches the swing, 0.05 s of delay and 0.2 s of turning, so the cell is
    // hit as the hammer comes down. A change to one needs the other changed too. Without a hammer
    // object the hit still happens.
    startRoutine(oneAnimation(0.25f, cell));
    playSound(2);
}

void PropertyControl::BoomOne(int i, int j) {
    if (BoosterTags::count(2) >= 1) OneNotBuy(i, j);
}

void PropertyControl::oneAnimationFinish(engine::SceneObject* obj) {
    if (!obj) return;
    obj->transform().setLocalEulerAngles({0, 0, 84.9238f});
    engine::Tween::rotate(obj, {0, 0, -25}, 0.2f);
    engine::Ref<engine::SceneObject> h(obj);
    engine::Ref<engine::SpriteRenderer> s(spriteOf(obj));
    // The fade starts together with the follow-through and outlasts it, 1.2 s against 0.2 s. The
    // hammer is hidden when the fade ends, which leaves it ready for the next use.
    engine::Tween::value(obj, 1, 0, 1.2f, [s](float a, const std::any&) {
        if (s) s->setAlpha(a);
    }).setOnComplete([this, h] {
        if (h) oneAnimationAlphaFinish(h.get());
    });
}

void PropertyControl::oneAnimationAlphaFinish(engine::SceneObject* obj) {
    if (obj) obj->setActive(false);
}

engine::Routine PropertyControl::oneAnimation(float delay, Board* cell) {
    co_await engine::WaitForSeconds(delay);
    // The level is looked up again after the wait, since it may have ended meanwhile. The cell
    // pointer is kept across the wait, so the board's cells must live that long.
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) co_return;
    createEffect(effect_tag_moban, cell->position);
    hitCell(*gm, cell);
}

bool PropertyControl::BoomNine(int x, int y) {
    GameManager* gm = RunningLevel::gm.get();
    // The centre must be a real cell, because its position is read for the effect after the hits.
    if (!gm || !gm->board(x, y) || BoosterTags::count(3) < 1) return false;
    NineNotBuy(x, y);
    createEffect(effect_tag_nine, gm->board(x, y)->position);
    playSound(3);
    return true;
}

void PropertyControl::NineNotBuy(int x, int y) {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) return;
    spend(3);
    for (int cx = x - 1; cx <= x + 1; ++cx)
        for (int cy = y - 1; cy <= y + 1; ++cy)
            if (Board* cell = gm->board(cx, cy)) hitCell(*gm, cell);
}

bool PropertyControl::HorizontalNotBuy(int row) {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm || row < 0 || row >= gm->boardHeight) return false;
    // Cells with the second panel type are passed over; a list too short to have one excludes
    // nothing.
    PanelDefinition* passedOver = gm->panelTypes.size() > 1 ? gm->panelTypes[1] : nullptr;
    // This is also the running time of the figure. On a board 9 wide it is 8 * move_time_lucar,
    // and the cell at x = 3 gets 3 * move_time_lucar, so the hits follow the figure from left to
    // right.
    const float hold = float(gm->boardWidth - 1) * move_time_lucar;
    int n = 0;
    for (int x = 0; x < gm->boardWidth; ++x) {
        Board* cell = gm->board(x, row);
        if (!cell || !cell->piece() || (passedOver && cell->pnd() == passedOver)) continue;
        // n counts the cells hit, not the columns. If x = 1 is skipped, the cells at 0, 2 and 3
        // pass 10, 20 and 30.
        ++n;
        gm->destroyInTimeHorizontal(cell, hold, float(x) * move_time_lucar, 10 * n);
    }
    // A row with nothing to hit costs no booster and shows no figure.
    if (n == 0) return false;
    spend(4);
    const float lift = kRowLift * cellPitch(*gm);
    const engine::Vec3 a = gm->board(0, row)->position, b = gm->board(gm->boardWidth - 1, row)->position;
    Animation_lucar({a.x, a.y + lift, a.z}, {b.x, b.y + lift, b.z}, hold);
    playSound(4);
    return true;
}

// The count is tested first because HorizontalNotBuy spends without looking at it.
bool PropertyControl::BoomHorizontal(int row) { return BoosterTags::count(4) >= 1 && HorizontalNotBuy(row); }

bool PropertyControl::VerticalBuy(int column) {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm || column < 0 || column >= gm->boardWidth) return false;
    const int top = gm->boardHeight - 1;
    bool any = false;
    // The column is worked in two waves. With top = 8, the first dresses the cells from the top
    // down, reaching y = 0 after 8 * move_time_snowman. The second, show_snow_Allroad, starts at
    // that same time and destroys them in the same order, so the bottom cell's turn comes at 16 *
    // move_time_snowman.
    for (int y = top; y >= 0; --y)
        if (holdsPieceObject(gm->board(column, y))) {
            any = true;
            startRoutine(show_snow_road(gm->board(column, y), float(top - y) * move_time_snowman));
        }
    if (!any) return false;
    startRoutine(show_snow_Allroad(float(top) * move_time_snowman, column));
    spend(5);
    Animation_snowman(gm->board(column, top)->position, gm->board(column, 0)->position, float(top) * move_time_snowman);
    playSound(5);
    return true;
}

bool PropertyControl::BoomVertical(int column) { return BoosterTags::count(5) >= 1 && VerticalBuy(column); }

engine::Routine PropertyControl::show_snow_road(Board* cell, float delay) {
    co_await engine::WaitForSeconds(delay);
    GameManager* gm = RunningLevel::gm.get();
    // The piece may have gone during the wait, and then this cell gets neither trail nor effect.
    if (!gm || !holdsPieceObject(cell)) co_return;
    // The slot is read before the reset, which passes it on to the new piece; the effect at the
    // end is chosen by it as well.
    const int slot = cell->piece()->slotNum;
    // The upper bound is exclusive, so this picks entry 1 or 2 of pieceTypes, which is why the
    // list must have more than two.
    if (turnsStriped(*gm, cell) && gm->pieceTypes.size() > 2)
        cell->reset(gm->pieceTypes[size_t(engine::Random::range(1, 3))], slot);
    engine::Engine& e = engine::Engine::get();
    // The cell is tested again because the reset may have changed the piece object that the trail
    // is about to hang on.
    if (!snow_road.empty() && e.hasTemplate(snow_road) && holdsPieceObject(cell)) {
        engine::SceneObject* piece = cell->piece()->thisPiece.get();
        if (engine::SceneObject* trail = e.instantiate(snow_road)) {
            RunningLevel::autoScale(trail);
            trail->setActive(true);
            trail->setParent(piece);
            // The world position is set after the parent, so the trail sits on the cell wherever
            // the piece object is, and from then on moves with the piece.
            trail->transform().setPosition({cell->position.x, cell->position.y, piece->transform().position().z - kTrailLift});
            engine::Ref<engine::SpriteRenderer> s(spriteOf(trail));
            if (s) s->setAlpha(1);
            // The fade lasts as long as the figure's whole run down the column, whichever cell the
            // trail is on.
            const float fade = float(gm->boardHeight - 1) * move_time_snowman;
            engine::Tween::value(trail, 1, 0, fade, [s](float a, const std::any&) {
                if (s) s->setAlpha(a);
            });
        }
    }
    // Slots 0 to 5 play examples 1 to 6, so slot 2 plays number 3. Any other slot falls back to 5.
    createEffect(slot >= 0 && slot <= 5 ? slot + 1 : 5, cell->position);
}

engine::Routine PropertyControl::show_snow_Allroad(float delay, int column) {
    co_await engine::WaitForSeconds(delay);
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) co_return;
    const int top = gm->boardHeight - 1;
    int n = 0;
    for (int y = top; y >= 0; --y) {
        // The cells are read afresh after the wait, so pieces that went in the meantime are
        // neither destroyed nor counted in n.
        Board* cell = gm->board(column, y);
        if (!holdsPieceObject(cell)) continue;
        ++n;
        gm->destroyInTime(cell, float(top - y) * move_time_snowman, 10 * n);
    }
}

// --- the figures

void PropertyControl::sweep(engine::SceneObject* figure, engine::Vec3 begin, engine::Vec3 end, float time) {
    if (!figure) return;
    const float z = figure->transform().position().z;
    // An earlier run must stop first, or its completion would hide the figure in the middle of
    // this one.
    engine::Tween::cancelAll(figure);
    figure->transform().setPosition({begin.x, begin.y, z});
    figure->setActive(true);
    engine::Ref<engine::SceneObject> f(figure);
    engine::Tween::move(figure, {end.x, end.y, z}, time).setOnComplete([this, f] {
        if (!f) return;
        // Both figures share this method, so the completion compares the object with
        // animation_lucar to know which one to put away.
        if (f == animation_lucar) destroyLucar();
        else destroySnowman();
    });
}

void PropertyControl::Animation_lucar(engine::Vec3 begin, engine::Vec3 end, float time) {
    sweep(animation_lucar.get(), begin, end, time);
}

void PropertyControl::Animation_snowman(engine::Vec3 begin, engine::Vec3 end, float time) {
    sweep(animation_snowman.get(), begin, end, time);
}

void PropertyControl::destroyLucar() {
    // The figure is hidden rather than destroyed, because the next sweep shows the same object
    // again.
    if (animation_lucar) animation_lucar->setActive(false);
}

void PropertyControl::destroySnowman() {
    if (animation_snowman) animation_snowman->setActive(false);
}

} // namespace game
