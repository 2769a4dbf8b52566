/*
 * Builds and pages a grid of level buttons from the stored level results. snowPanelShow fetches
 * the record and calls addLevelSprite, which clears the last build, then walks the levels once,
 * placing buttons and page breaks and summing the stars left. From then on update drives the
 * swipe: a press notes where the container stands, dragTo moves it with the pointer, and release
 * snaps it to a page and repaints the dots. At rest, page z stands z * kPageWidth to the left of
 * rest_, so z and the container must change together.
 */
#include "map/PanelSnow.hpp"

#include <algorithm>
#include <cmath>

#include "map/DailyKit.hpp"
#include "map/FrontKit.hpp"
#include "map/SnowLevelButtonSprite.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/Widget.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"

namespace game {

namespace {

void setLabel(engine::SceneObject* o, const std::string& text) {
    if (o)
        if (auto* l = o->getComponent<engine::Label>()) l->setText(text);
}

} // namespace

PanelSnow::PanelSnow() {
    registerMethod("snowPanelShow", [this] { snowPanelShow(); });
    registerMethod("CloseLayer", [this] { CloseLayer(); });
    // The map's Escape closes panels by this name.
    registerMethod("CLoseLayer", [this] { CloseLayer(); });
    registerMethod("buttonClicked", [this] { buttonClicked(); });
}

// The open flag and the map's dragging are set before the record is fetched, so CloseLayer has the
// same things to undo even when no record comes and the grid stays empty.
void PanelSnow::snowPanelShow() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
    front::play(ap, "button_click");
    GameData::isPanelOpen = true;
    gameObject()->setActive(true);
    daily::setMapDragging(GameMap, false);
    data = front::fetchGlobal();
    if (!data) {
        clearGrid();
        return;
    }
    front::show(shieldLayer, true);
    // Hidden directly, not through its own close method, which would clear the open flag and let
    // the map be dragged under the grid.
    front::show(snowMission, false);
    addLevelSprite();
}

// Takes down the last build and returns to page 0. di0 is found here, not made, so it stays out of
// made_ and outlives each build.
void PanelSnow::clearGrid() {
    for (auto& o : made_)
        if (o) engine::Engine::get().destroy(o.get());
    made_.clear();
    dots_.assign(1, gameObject()->findChild("di0"));
    pages = 0;
    z = 0;
    pressed_ = false;
    if (!btnPanel) return;
    // The container's place is noted once, before a swipe can move it; later builds put it back
    // there, since the panel may have been closed on another page.
    if (!restKnown_) {
        rest_ = btnPanel->transform().localPosition();
        restKnown_ = true;
    }
    btnPanel->transform().setLocalPosition(rest_);
}

void PanelSnow::addPage() {
    ++pages;
    if (!di) return;
    engine::SceneObject* dot = engine::Engine::get().instantiate(di.get(), gameObject());
    dot->transform().setLocalPosition({float(pages) * 45 - 40, -162, 0});
    dot->transform().setLocalEulerAngles(di->transform().localEulerAngles());
    dot->setName("di" + std::to_string(pages));
    made_.push_back(dot);
    dots_.push_back(dot);
}

// c and r are the next free cell, kept by the caller between calls. A page break waits until a
// button needs it, so exactly 12 buttons leave pages at 0 and the 13th opens page 1.
void PanelSnow::placeButton(int level, int stars, int& c, int& r) {
    if (r > 2) { // the page before is full
        addPage();
        c = 0;
        r = 0;
    }
    if (snowLevel && btnPanel) {
        // Columns stand at x = -165, -60, 45 and 150, rows at y = 100, 0 and -100; on page 1 the
        // first column is at 480 - 165 = 315.
        const engine::Vec3 at{float(c) * 105 - 165 + float(pages) * kPageWidth, 100 - float(r) * 100, 0};
        engine::SceneObject* b = engine::Engine::get().instantiate(snowLevel.get(), btnPanel.get());
        b->transform().setLocalEulerAngles(snowLevel->transform().localEulerAngles());
        b->transform().setLocalPosition(at);
        b->transform().setLocalScale({1, 1, 1});
        b->setName(std::to_string(level));
        setLabel(b->findChild("Label"), std::to_string(level));
        engine::SceneObject* one = b->findChild("snow1");
        engine::SceneObject* two = b->findChild("snow2");
        if (one) {
            one->setActive(stars >= 1);
            if (stars == 1) one->transform().setLocalPosition({0, -43, 0});
        }
        if (two) two->setActive(stars >= 2);
        made_.push_back(b);
    }
    if (++c > 3) {
        c = 0;
        ++r;
    }
}

// With rows holding 3, 1 and 2 stars, levels 2 and 3 are listed with 2 and 1 stars to win and
// level 4 with 3 more, so total is 6.
void PanelSnow::addLevelSprite() {
    clearGrid();
    total = 0;
    int c = 0, r = 0;
    int listed = 0;
    if (data && data->level_infos.shared()) {
        const auto& rows = *data->level_infos.shared();
        // Rows past the game's last level are none of its levels.
        listed = int(std::min(rows.size(), size_t(Commondata::GameTotalLevelNumber)));
        for (int d = 0; d < listed; ++d) {
            const int s = rows[size_t(d)].empty() ? 0 : std::clamp(rows[size_t(d)][0], 0, 3);
            if (s >= 3) continue;
            placeButton(d + 1, s, c, r);
            total += 3 - s;
        }
    }
    // The next level to play, while there is one.
    if (listed < Commondata::GameTotalLevelNumber) {
        placeButton(listed + 1, 0, c, r);
        total += 3;
    }
    if (snowNum) snowNum->setText(std::to_string(total));
    front::show(swipeHint, pages > 0);
    showDots();
}

// The 8 units of play let a slightly shaky tap still count as a click.
bool PanelSnow::swiping() const { return (pressed_ || touched_) && std::abs(containerX() - beginPoint.x) > 8; }

float PanelSnow::containerX() const { return btnPanel ? btnPanel->transform().localPosition().x - rest_.x : 0; }

void PanelSnow::moveBy(float units) {
    if (!btnPanel) return;
    engine::Vec3 p = btnPanel->transform().localPosition();
    p.x += units;
    btnPanel->transform().setLocalPosition(p);
}

void PanelSnow::update() {
    // The play panel opened from the grid clears the flag as it closes, yet the
    // grid is still open: Escape must close it rather than leave the map.
    GameData::isPanelOpen = true;
    if (engine::Time::timeScale() == 0) return;
    if (touched_ || (!pressed_ && engine::Input::fingerCount() > 0)) MobileUpdate();
    else DesktopUpdate();
}

void PanelSnow::MobileUpdate() {
    using engine::Input;
    using engine::TouchPhase;
    engine::UIRoot* root = gameObject()->getComponentInParent<engine::UIRoot>();
    if (!root || !btnPanel) return;
    if (Input::touchCount() == 0) {
        touched_ = false; // the finger went where no event told of it
        return;
    }
    const engine::Touch t = Input::getTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        pressbeginPoint = t.position;
        beginPoint = {containerX(), 0};
        touched_ = true;
        break;
    case TouchPhase::Moved:
        if (!touched_) break;
        pressendPoint = t.position;
        dragTo(*root);
        break;
    case TouchPhase::Ended:
        if (!touched_) break;
        engine::Log::info("TouchPhase.Ended");
        touched_ = false;
        release();
        break;
    case TouchPhase::Stationary: break;
    }
}

void PanelSnow::dragTo(const engine::UIRoot& root) {
    // Pulled at most half a page past the first or the last page.
    const float x = containerX();
    if (x >= min_x - float(pages) * kPageWidth && x <= max_x)
        moveBy(root.screenToRoot(pressendPoint).x - root.screenToRoot(pressbeginPoint).x);
    // Moves on even when the grid was held back; otherwise the next step would add this distance
    // again.
    pressbeginPoint = pressendPoint;
}

void PanelSnow::DesktopUpdate() {
    using engine::Input;
    engine::UIRoot* root = gameObject()->getComponentInParent<engine::UIRoot>();
    if (!root || !btnPanel) return;
    if (Input::getMouseButtonDown(0)) {
        pressbeginPoint = Input::mousePosition();
        beginPoint = {containerX(), 0};
        pressed_ = true;
    }
    if (pressed_ && Input::getMouseButton(0)) {
        pressendPoint = Input::mousePosition();
        dragTo(*root);
    }
    if (pressed_ && Input::getMouseButtonUp(0)) {
        pressed_ = false;
        release();
    }
}

// A page turns once the container is more than 240 units from its place at the press. From page 1
// at -480, a pull of 300 ends at -180, and moveBy(480 - 300) brings it to 0, the place of page 0.
void PanelSnow::release() {
    const float d = containerX() - beginPoint.x;
    if (d > 0) {
        // z changes only past the threshold, as the second test is skipped otherwise. On page 0 it
        // drops to -1, max restores it and the grid slides back.
        if (d > max_x && --z >= 0) {
            moveBy(kPageWidth - d);
        } else {
            z = std::max(z, 0);
            moveBy(-d);
        }
    } else {
        if (d < min_x && ++z <= pages) {
            moveBy(-kPageWidth - d);
        } else {
            z = std::min(z, pages);
            moveBy(-d);
        }
    }
    showDots();
}

void PanelSnow::showDots() {
    for (size_t k = 0; k < dots_.size(); ++k)
        if (dots_[k])
            if (auto* w = dots_[k]->getComponent<engine::Widget>()) w->setColor(engine::Color(1, 1, 1, int(k) == z ? 0.7f : 1.f));
}

void PanelSnow::CloseLayer() {
    front::play(ap, "button_click");
    GameData::isPanelOpen = false;
    gameObject()->setActive(false);
    front::show(shieldLayer, false);
    daily::setMapDragging(GameMap, true);
}

void PanelSnow::buttonClicked() { SnowLevelButtonSprite::openPlayPanel(gameObject()->name(), shieldLayer); }

} // namespace game
