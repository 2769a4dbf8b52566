/*
 * Chooses at most one guide when the map starts and shows it from a loop that wakes once a second.
 * The steps are linked by flags in Guidedata: start raises guide_state_selectlayer, which makes
 * the loop open the guide, and guide_state_selectlayer_waiting makes it close the guide and store
 * it as seen. current_tag, set once in start, picks both the row shown and the mark stored.
 */
#include "map/MapGuideManager.hpp"

#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

struct GuideRow {
    const char* text;
    const char* highlight;
    float figureX;
};
const GuideRow kGuides[3] = {{"You have a free spin today ! Good luck!", "bgspin", -216},
                             {"You have completed a star mission!", "bgsnow", -33},
                             {"You have completed a candy mission today!", "bgcookie", 24}};

} // namespace

MapGuideManager::MapGuideManager() {
    registerRoutine("levelGuideUpdate", [this](const std::any&) { return levelGuideUpdate(); });
    registerMethod("TrigerGuideLayer", [this] { TrigerGuideLayer(); });
    registerMethod("closeGuideLayer", [this] { closeGuideLayer(); });
}

// The level must match exactly: at level 6 with the wheel's guide unseen the answer is -1, not 0.
int MapGuideManager::dueAt(int level) {
    if (level == 11 && !Guidedata::guide_is_select_cookit) return 2;
    if (level == 8 && !Guidedata::guide_is_select_snow) return 1;
    if (level == 5 && !Guidedata::guide_is_select_spin) return 0;
    return -1;
}

void MapGuideManager::start() {
    const GameDataManager* hub = GameDataManager::Instance.get();
    current_tag = dueAt(hub ? hub->getLevelNumber() : 0);
    if (current_tag >= 0) {
        Guidedata::guide_state = true;
        Guidedata::guide_state_selectlayer = true;
    }
    if (current_tag == 0) engine::Prefs::setInt("DayIsLucky", 0);
    startRoutine("levelGuideUpdate");
}

engine::Routine MapGuideManager::levelGuideUpdate() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0);
        // Each flag is lowered before it is acted on, so one raise acts once. If both are up, the
        // guide opens and closes in the same pass.
        if (Guidedata::guide_state_selectlayer) {
            Guidedata::guide_state_selectlayer = false;
            TrigerGuideLayer();
        }
        if (Guidedata::guide_state_selectlayer_waiting) {
            Guidedata::guide_state_selectlayer_waiting = false;
            closeGuideLayer();
        }
    }
}

void MapGuideManager::TrigerGuideLayer() {
    // Keeps the index within the three rows; -1 means no guide is due.
    if (current_tag < 0 || current_tag > 2) return;
    const GuideRow& row = kGuides[current_tag];
    gameObject()->setActive(true);
    if (engine::SceneObject* panel = gameObject()->findChild("Panel")) panel->setActive(true);
    engine::SceneObject* bubble = gameObject()->findChild("Panel/SpriteLabelBg");
    if (bubble) bubble->setActive(true);
    if (label) label->setText(row.text);
    // Comparing addresses works because row refers into kGuides itself; one highlight goes on and
    // the other two off.
    for (const GuideRow& r : kGuides)
        if (engine::SceneObject* h = gameObject()->findChild(r.highlight)) h->setActive(&r == &row);
    if (bubble)
        if (engine::SceneObject* man = bubble->findChild("SpriteMan")) man->transform().setLocalPosition({row.figureX, -81, 0});
}

// With no guide chosen no mark is stored, but the state is still cleared and the object hidden.
void MapGuideManager::closeGuideLayer() {
    Guidedata::guide_state = false;
    if (GameDataManager* hub = GameDataManager::Instance.get()) {
        if (current_tag == 2) hub->ChangeLevelLCookit(true);
        if (current_tag == 1) hub->ChangeLevelLSnow(true);
        if (current_tag == 0) hub->ChangeLevelLSpin(true);
    }
    gameObject()->setActive(false);
}

} // namespace game
