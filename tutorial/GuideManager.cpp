/*
 * Runs a level's tutorial as a small state machine over the flags in Guidedata. start decides
 * whether the level has a tutorial still to be shown and starts GuideUpdate, which looks at the
 * flags every 0.2 seconds. guide_change_nextstate opens the current step, and guide_state_wait,
 * set by ShowNextGuide, closes it through guideWaitTime, which moves the step counter on. While a
 * step shows, its cells are drawn above the shade and the board's move search is held; both must
 * be undone when the tutorial ends.
 */
#include "tutorial/GuideManager.hpp"

#include <algorithm>
#include <cstdlib>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/render/Renderable.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/GameDataManager.hpp"
#include "state/PropertyData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

// Unset references are skipped, so a scene may lack some of the tutorial objects.
void show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

void showChild(const engine::Ref<engine::SceneObject>& o, const char* name, bool on) {
    if (!o) return;
    if (engine::SceneObject* c = o->findChild(name)) c->setActive(on);
}

void setTerm(const engine::Ref<engine::SceneObject>& label, const std::string& term) {
    if (!label) return;
    if (auto* l = label->getComponent<engine::Localize>()) l->setTerm(term);
}

// The object and what it carries (a countdown bomb's number) go above or
// under the shade together; what is drawn over the board on purpose (a
// booster's trail laid on a piece) keeps its own order.
void setOrderDeep(engine::SceneObject* o, int order) {
    if (auto* r = o->getComponent<engine::Renderable>())
        if (r->sortingOrder() == 0 || r->sortingOrder() == GuideManager::kRaised) r->setSortingOrder(order);
    for (int i = 0; i < o->childCount(); ++i) setOrderDeep(o->child(i), order);
}

void setOrder(const engine::Ref<engine::SceneObject>& o, int order) {
    if (o) setOrderDeep(o.get(), order);
}

// A cell's piece, its default panel and the back and front objects of its layers.
void setCellOrder(Board* b, int order, bool pieceToo) {
    // Null is accepted because resetBoardSortLayer passes on what the board returns for a taught
    // point.
    if (!b) return;
    if (pieceToo && b->piece()) setOrder(b->piece()->thisPiece, order);
    if (!b->panel) return;
    setOrder(b->panel->defaultPanel, order);
    for (PanelInfo& layer : b->panel->pi) {
        setOrder(layer.backPanel, order);
        setOrder(layer.frontPanel, order);
    }
}

// One negative coordinate is enough to mark a step without a swap.
bool noSwap(const std::array<std::array<int, 2>, 2>& pair) {
    return pair[0][0] < 0 || pair[0][1] < 0 || pair[1][0] < 0 || pair[1][1] < 0;
}

} // namespace

// Registered under names because startRoutine and stopRoutine find the routines that way; the
// strings must match those used below.
GuideManager::GuideManager() {
    registerRoutine("GuideUpdate", [this](const std::any&) { return GuideUpdate(); });
    registerRoutine("guideWaitTime", [this](const std::any&) { return guideWaitTime(); });
    registerMethod("ShowNextGuide", std::function<void()>([this] { ShowNextGuide(); }));
}

// Looked up on this object at each call and possibly null, so the callers test it.
GameManager* GuideManager::gm() const { return getComponent<GameManager>(); }

// The flags live outside this object and can outlast a scene, so they are cleared here.
// guide_and_level is left alone: it holds how far the tutorials have been finished.
void GuideManager::initData() {
    current_level = 0;
    type = GuideType::Guide_null;
    Guidedata::current_level = 0;
    Guidedata::current_guide_level = 0;
    Guidedata::guide_state = false;
    Guidedata::guide_state_wait = false;
    Guidedata::guide_state_waiting = false;
    Guidedata::guide_change_nextstate = false;
}

void GuideManager::start() {
    initData();
    // The reset above happens even in a scene that does not teach, so flags left by an earlier
    // level cannot act there.
    if (!teaches) return;
    HideAllSprite();
    char* end = nullptr;
    const std::string& scene = engine::Engine::get().activeScene().name;
    const long number = std::strtol(scene.c_str(), &end, 10);
    // The whole scene name must be a number: "12" gives index 11, while "12b" or an empty name
    // ends here without a tutorial.
    if (end == scene.c_str() || *end != '\0') return;
    current_level = int(number) - 1;
    Guidedata::current_level = current_level;
    if (current_level < 0 || current_level >= GuideTypeData::kLevels) return;
    type = GuideTypeData::level_have_guide[size_t(current_level)];
    if (type == GuideType::Guide_null) return;
    // A tutorial that ended before (this one or a later one) does not even
    // hold the board through the intro.
    if (Guidedata::guide_and_level >= current_level) {
        type = GuideType::Guide_null;
        return;
    }
    // This marks the tutorial as running but shows nothing yet; GuideUpdate opens a step once
    // guide_change_nextstate is raised.
    Guidedata::guide_state = true;
    startRoutine("GuideUpdate");
}

engine::Routine GuideManager::GuideUpdate() {
    for (;;) {
        if (Guidedata::guide_change_nextstate) {
            if (Guidedata::guide_and_level >= current_level) {
                // This tutorial, or a later one, ended before.
                Guidedata::guide_state = false;
                initData();
                co_return;
            }
            holdBoard(true);
            // Cleared before the step is shown, or each later tick would open the same step again.
            Guidedata::guide_change_nextstate = false;
            ChangeGuideState(type);
        }
        if (Guidedata::guide_state_wait) {
            // The request is taken back at once so that it starts one guideWaitTime.
            // guide_state_waiting then stays up during the pause and keeps stepOnScreen false, so
            // the hidden step's cells are not raised again.
            Guidedata::guide_state_wait = false;
            startRoutine("guideWaitTime");
            Guidedata::guide_state_waiting = true;
        }
        // A step shows a second after the swap before it, while a column may
        // still fall or an obstacle take its turn: the pieces that come into
        // its cells since are raised with them, and those that left go down.
        if (stepOnScreen()) {
            // Lowering has to come first; the other way round, the cells just raised would drop
            // under the shade again.
            resetBoardSortLayer(0);
            resetBoardSortLayer(kRaised);
        }
        // A step whose swap the settled board cannot take would hold the
        // player forever (no other swap, no hint, no reshuffle): the guide
        // lets go, and the level plays on as after its last step, unstored.
        impossibleFor_ = stepCannotBeMade() ? impossibleFor_ + 1 : 0;
        // Two failed checks in a row are needed, one tick of 0.2 seconds apart, and a single good
        // one sets the count back to 0. This keeps a passing state of the board from ending the
        // tutorial.
        if (impossibleFor_ >= 2) {
            letGo();
            co_return;
        }
        co_await engine::WaitForSeconds(0.2);
    }
}

// Closes the current step, waits a second and then either asks GuideUpdate for the next one or
// ends the tutorial.
engine::Routine GuideManager::guideWaitTime() {
    HideAllSprite();
    co_await engine::WaitForSeconds(1);
    Guidedata::current_guide_level += 1;
    // With 3 steps the counter runs through 0, 1 and 2; after the last it becomes 3 and the
    // tutorial ends.
    if (Guidedata::current_guide_level < GuideTypeData::guidegamelnewplay_num[size_t(current_level)]) {
        Guidedata::guide_state_waiting = false;
        Guidedata::guide_change_nextstate = true;
        co_return;
    }
    Guidedata::guide_state = false;
    Guidedata::guide_state_waiting = false;
    holdBoard(false);
    // Stored progress only moves up, so ending an earlier tutorial cannot bring later ones back.
    if (current_level > Guidedata::guide_and_level)
        if (GameDataManager* hub = GameDataManager::Instance.get()) hub->ChangeGuideLevelgameL(current_level);
    // Without this, GuideUpdate would keep ticking for the rest of the level.
    stopRoutine("GuideUpdate");
}

// True from the moment a step is drawn until its end is requested. The active shade is part of the
// test because guide_state is already set before the first step appears.
bool GuideManager::stepOnScreen() const {
    return gm() && Guidedata::guide_state && !Guidedata::guide_state_waiting && !Guidedata::guide_state_wait &&
           !Guidedata::guide_change_nextstate && obj_bg && obj_bg->activeSelf();
}

bool GuideManager::stepCannotBeMade() const {
    GameManager* g = gm();
    if (!stepOnScreen()) return false;
    const int L = current_level, S = Guidedata::current_guide_level;
    // The step counter is shared state, so it is checked before it indexes the table.
    if (L < 0 || L >= GuideTypeData::kLevels || S < 0 || S >= GuideTypeData::kSteps) return false;
    const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(L)][size_t(S)];
    // A step without a swap asks nothing of the board, so there is nothing to judge.
    if (noSwap(pair)) return false;
    // Only a board at rest is judged: a cascade, a swap under way or an
    // obstacle's turn may still bring the step its pieces.
    if (g->gameState != GameState::GameActive || !g->checkedPossibleMove || !g->boardIsSettled() || g->events().holdsMoves())
        return false;
    return !g->swapWouldMove({pair[0][0], pair[0][1]}, {pair[1][0], pair[1][1]});
}

// Ends the tutorial without saving progress: guide_and_level stays as it was, so start can offer
// the same tutorial next time. The caller has to leave its loop afterwards, because this does not
// stop GuideUpdate.
void GuideManager::letGo() {
    engine::Log::warning("tutorial of level " + std::to_string(current_level + 1) + ": step " +
                         std::to_string(Guidedata::current_guide_level) + " cannot be made on this board; the level plays on");
    HideAllSprite();
    Guidedata::guide_state = false;
    Guidedata::guide_state_waiting = false;
    Guidedata::guide_change_nextstate = false;
    holdBoard(false);
}

// While a step is shown the board finds its settled state as usual (so the
// level can still end), but shows no hint and starts no reshuffle; a hint
// already on its way is stopped. Afterwards the search runs again.
void GuideManager::holdBoard(bool hold) {
    GameManager* g = gm();
    if (!g) return;
    // Set before the notification, so whatever the board does in answer already sees the new
    // value.
    g->holdMoveSearch = hold;
    g->notifyBoardHasChanged();
}

void GuideManager::ChangeGuideState(GuideType t) {
    switch (t) {
    case GuideType::Guide_null: Guidedata::guide_state = false; break;
    case GuideType::Guide_selectLayer: Guidedata::guide_state = true; break;
    case GuideType::Guide_gameLayer:
        Guidedata::guide_state = true;
        ChangeToGameLayer();
        break;
    case GuideType::Guide_gameLayerProperty:
        Guidedata::guide_state = true;
        ChangeToGameLayerproperty();
        break;
    }
}

// Lays the board's overlay over every cell, with half a cell to spare.
void GuideManager::fitShade() {
    GameManager* g = gm();
    if (!g || !obj_bg) return;
    bool any = false;
    engine::Vec3 lo{}, hi{};
    for (Board* b : g->cells()) {
        const engine::Vec3 p = b->position;
        // The first cell seeds both corners; starting from zero would stretch the box to the
        // origin even when no cell lies there.
        if (!any) lo = hi = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
        any = true;
    }
    // With no cells there is no box to fit, and the shade keeps its former place and size.
    if (!any) return;
    const float cell = g->size;
    // Positions are cell centres, so half a cell is added on each side: centres from 0 to 8 with
    // size 1 give -0.5 to 8.5, a width of 9.
    shadeLo_ = {lo.x - cell / 2, lo.y - cell / 2, 0};
    shadeHi_ = {hi.x + cell / 2, hi.y + cell / 2, 0};
    hasShadeBox_ = true;
    // The depth is kept; only the place across the board changes.
    obj_bg->transform().setPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, obj_bg->transform().position().z});
    for (int i = 0; i < obj_bg->childCount(); ++i) {
        engine::SceneObject* c = obj_bg->child(i);
        // Back to scale 1 before measuring, because this runs for each step. A picture 3 wide over
        // a width of 9 gets scale 3; measured again while stretched, it would seem 9 wide and
        // shrink to scale 1.
        c->transform().setLocalScale({1, 1, 1});
        const engine::Bounds b = RunningLevel::findObjectBounds(c);
        // An overlay child without a visible size is left at scale 1, which avoids a division by
        // zero.
        if (b.size.x > 0 && b.size.y > 0)
            c->transform().setLocalScale({(hi.x - lo.x + cell) / b.size.x, (hi.y - lo.y + cell) / b.size.y, 1});
    }
}

// Shows a step of the ordinary kind: the shade, the text, the raised cells and either the next
// button or the hand that acts out the swap. The level index needs no check here because start
// runs the routine only for an index inside the tables.
void GuideManager::ChangeToGameLayer() {
    const int L = current_level, S = Guidedata::current_guide_level;
    if (S < 0 || S >= GuideTypeData::kSteps) return;
    fitShade();
    show(obj_bg, true);
    show(obj_topbg, true);
    const std::string& term = GuideTypeData::guidegamelnewplay_label[size_t(L)][size_t(S)][0];
    engine::Vec3 next{97, 193, 0};
    // Indices start at 0 while the object names count from 1: index 9, step 2 is level 10, third
    // step. These two steps have their own label objects and button position.
    if (L == 9 && S == 2) {
        show(obj_showlabelSprite_10_3, true);
        show(obj_label_10_3, true);
        setTerm(obj_label_10_3, term);
        next = {199.6f, 25.79f, 0};
    } else if (L == 14 && S == 0) {
        show(obj_showlabelSprite_15_1, true);
        show(obj_label_15_1, true);
        setTerm(obj_label_15_1, term);
        next = {188.5f, -15.96f, 0};
    } else {
        show(obj_showlabelSprite, true);
        show(obj_label, true);
        setTerm(obj_label, term);
    }
    if (obj_nextbutton) {
        // The button keeps its depth; the positions above give only x and y.
        next.z = obj_nextbutton->transform().localPosition().z;
        obj_nextbutton->transform().setLocalPosition(next);
    }
    showChild(obj_bg, "bg_mormal", true);
    const char* top = L == 7 && S == 0 ? "bg_8_0" : L == 7 && S == 1 ? "bg_8_1" : "bg_mormal";
    showChild(obj_topbg, top, true);
    resetBoardSortLayer(kRaised);

    const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(L)][size_t(S)];
    GameManager* g = gm();
    // Without a swap to show, the next button takes the place of the hand; a step with a swap
    // hides the button.
    if (noSwap(pair) || !g) {
        show(obj_nextbutton, true);
        show(obj_thumb, false);
        return;
    }
    show(obj_nextbutton, false);
    Board* a = g->board(pair[0][0], pair[0][1]);
    Board* b = g->board(pair[1][0], pair[1][1]);
    // The hand needs both ends, so it stays hidden if either cell is missing.
    show(obj_thumb, a && b);
    if (!a || !b || !obj_thumb) return;
    if (auto* t = obj_thumb->getComponent<engine::TweenPosition>()) {
        // Cell positions are world coordinates, so the tween must not read them as relative to the
        // hand's parent.
        t->worldSpace = true;
        t->from = {a->position.x, a->position.y, 0};
        t->to = {b->position.x, b->position.y, 0};
        t->duration = 0.8f;
        t->restart();
    }
}

// Shows a booster lesson, or a plain swap drawn with the booster picture. Unlike ChangeToGameLayer
// it neither raises cells nor shows the top shade itself; the raising comes from GuideUpdate once
// the step is on screen.
void GuideManager::ChangeToGameLayerproperty() {
    const int L = current_level, S = Guidedata::current_guide_level;
    if (S < 0 || S >= GuideTypeData::kSteps) return;
    fitShade();
    show(obj_bg, true);
    show(obj_showlabelSprite, true);
    show(obj_label, true);
    setTerm(obj_label, GuideTypeData::guidegamelnewplay_label[size_t(L)][size_t(S)][0]);
    const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(L)][size_t(S)];
    const bool hand = !noSwap(pair);
    show(obj_thumb, hand);
    showChild(obj_thumb, "propertySprite", true);
    static constexpr int kBoosterLevels[4] = {5, 12, 18, 25}; // level indices of the four booster lessons
    // The four tables and the counts below share one index: level index 12 is booster 1, which
    // starts at x 0.65 and uses "bg_nine".
    static constexpr float kStartX[4] = {-4.94f, 0.65f, 6.52f, 12.13f};
    static constexpr const char* kOverlay[4] = {"bg_one", "bg_nine", "bg_h", "bg_v"};
    int booster = -1;
    for (int i = 0; i < 4; ++i)
        if (L == kBoosterLevels[i]) booster = i;
    GameDataManager* hub = GameDataManager::Instance.get();
    if (booster >= 0 && hub) {
        const int counts[4] = {PropertyData::property_num_one, PropertyData::property_num_nine,
                               PropertyData::property_num_h, PropertyData::property_num_v};
        // A player who has none of this booster gets one, so the lesson can be carried out. Since
        // it is given only at zero, opening the step again does not add more while it is unused.
        if (counts[booster] == 0) {
            if (booster == 0) hub->addPropertyNumOne(1);
            if (booster == 1) hub->addPropertyNumNine(1);
            if (booster == 2) hub->addPropertyNumH(1);
            if (booster == 3) hub->addPropertyNumV(1);
        }
        if (obj_thumb)
            if (engine::SceneObject* icon = obj_thumb->findChild("propertySprite"))
                if (auto* s = icon->getComponent<engine::SpriteRenderer>()) s->setSprite("icons", property[size_t(booster)]);
    }
    GameManager* g = gm();
    if (!hand || !g || !obj_thumb) return;
    Board* a = g->board(pair[0][0], pair[0][1]);
    Board* b = g->board(pair[1][0], pair[1][1]);
    auto* t = obj_thumb->getComponent<engine::TweenPosition>();
    if (!a || !t) return;
    t->worldSpace = true;
    t->duration = 1.5f;
    t->to = {a->position.x, a->position.y, 0};
    if (booster >= 0) {
        // The hand moves from a fixed spot below to the first cell, so the second cell is not
        // needed here.
        t->from = {kStartX[booster], -20.2f, 0};
        showChild(obj_bg, kOverlay[booster], true);
    } else {
        // Only the plain swap needs the second cell; the target set above is then replaced by it.
        if (!b) return;
        t->from = {a->position.x, a->position.y, 0};
        t->to = {b->position.x, b->position.y, 0};
    }
    t->restart();
}

void GuideManager::resetBoardSortLayer(int tag) {
    GameManager* g = gm();
    if (!g) return;
    // Lowering covers every cell and does not look at the current step, so it also reaches pieces
    // that have moved away from the taught cells.
    if (tag == 0) {
        for (Board* b : g->cells()) setCellOrder(b, 0, true);
        return;
    }
    const int L = current_level, S = Guidedata::current_guide_level;
    for (const auto& p : GuideTypeData::guidegamelnewplay_point[size_t(L)][size_t(S)]) {
        if (p[0] < 0 || p[1] < 0) break;
        setCellOrder(g->board(p[0], p[1]), tag, true);
    }
    if (L == 6 && S == 1) {
        // The colour piece's lesson: every piece it would gather shows too.
        Board* centre = g->board(5, 5);
        // Without a piece in the centre no colour can be matched, and only the cells without a
        // piece are raised.
        const auto model = centre ? centre->piece() : nullptr;
        for (Board* b : g->cells()) {
            const auto piece = b->piece();
            if (!piece || !piece->thisPiece) {
                // Cells without a piece have their panels raised, so that they do not leave dark
                // holes in the lit board.
                setCellOrder(b, tag, false);
                continue;
            }
            // A piece is raised when its slotNum equals that of the centre and its cell has the
            // same pd.
            if (model && piece->slotNum == model->slotNum && b->pd() == centre->pd()) setCellOrder(b, tag, true);
        }
    }
    if (L == 26 && S == 0)
        for (Board* b : g->cells())
            if (b->y() >= 0 && b->y() <= 4) setCellOrder(b, tag, true);
}

// Puts the scene back to its state before a step: cells to order 0, then the tutorial objects off.
// The overlay children are switched off as well, because each step turns on just the one it needs
// and an old one would show beside it.
void GuideManager::HideAllSprite() {
    resetBoardSortLayer(0);
    for (const auto* o : {&obj_bg, &obj_topbg, &obj_thumb, &obj_showlabelSprite, &obj_nextbutton,
                          &obj_showlabelSprite_10_3, &obj_label_10_3, &obj_showlabelSprite_15_1, &obj_label_15_1})
        show(*o, false);
    for (const char* c : {"bg_mormal", "bg_one", "bg_nine", "bg_h", "bg_v"}) showChild(obj_bg, c, false);
    for (const char* c : {"bg_mormal", "bg_8_0", "bg_8_1"}) showChild(obj_topbg, c, false);
    showChild(obj_thumb, "propertySprite", false);
}

// Only leaves a request; GuideUpdate acts on it at its next tick. Several calls before that tick
// count as one.
void GuideManager::ShowNextGuide() { Guidedata::guide_state_wait = true; }

void GuideManager::ChangeToSelectLayer() {
    show(obj_bg, true);
    show(obj_topbg, true);
}

} // namespace game
