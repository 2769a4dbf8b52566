/*
 * Turns a tap on the curved 3D map into the choice of a level. update() filters the release,
 * builds the camera ray and hands it to BentRayCast(), which walks it in straight pieces through
 * GetInverseCurvedPosition() until a collider is met. The parent's name then gives the number for
 * choose(), which either stops at the heart panel or goes on to the play panel and the pet offers.
 * GameData::isPanelOpen is shared state: while it is set, update() ignores releases.
 */
#include "map/BendRaycast.hpp"

#include <string>

#include "map/FrontKit.hpp"
#include "map/LevelChoice.hpp"
#include "map/MapView3D.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/ui/UIRoot.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
// Gives 0 for a null object or a name that is not one to three digits, and choose() drops anything
// below 1. The length limit also keeps std::stoi within range.
int levelNamed(const engine::SceneObject* o) {
    const std::string& name = o ? o->name() : std::string();
    if (name.empty() || name.size() > 3) return 0;
    for (char c : name)
        if (c < '0' || c > '9') return 0;
    return std::stoi(name);
}
} // namespace

BendRaycast::BendRaycast() { registerMethod("showPanelAds", [this] { showPanelAds(); }); }

bool BendRaycast::IsMouseOverUI() {
    engine::UIRoot* root = engine::UIRoot::main();
    return root && engine::UIRaycast::hit(engine::Input::mousePosition(), root);
}

// The shift grows with the square of the view depth. With distance 100 and offset (0, -4, 0), a
// point at view depth 50 has k = 0.5 and is moved by -(0, -1, 0), one unit up in view space. A
// distance of 0 means no bend and also avoids the division.
engine::Vec3 BendRaycast::GetInverseCurvedPosition(engine::Vec3 p) const {
    const MapView3D* v = view.get();
    if (!v || distance == 0) return p;
    const engine::Vec3 q = v->worldToView(p);
    const float k = q.z / distance;
    return v->viewToWorld(q - offset * (k * k));
}

// Pieces are tried from near to far, out to 500 units along the ray, so the first piece that hits
// ends the search. On a miss hit is cleared, so no earlier result lingers in it.
bool BendRaycast::BentRayCast(const engine::Ray& r, engine::RaycastHit& hit) {
    for (int i = 1; i <= 10; ++i) {
        const engine::Vec3 a = GetInverseCurvedPosition(r.point(50.f * float(i - 1)));
        const engine::Vec3 b = GetInverseCurvedPosition(r.point(50.f * float(i)));
        const float length = engine::Vec3::distance(a, b);
        // Both ends fell on the same point, which leaves no direction to cast in.
        if (length <= 0) continue;
        hit = engine::Physics3D::raycast({a, b - a}, length);
        if (hit) return true;
    }
    hit = {};
    return false;
}

void BendRaycast::update() {
    // A press that slid the camera is no tap when it lets go.
    if (engine::Input::getMouseButtonDown(0)) pressedAt_ = engine::Input::mousePosition();
    if (!engine::Input::getMouseButtonUp(0) || GameData::isPanelOpen || IsMouseOverUI() || !view) return;
    const engine::Vec2 d = engine::Input::mousePosition() - pressedAt_;
    if (d.x * d.x + d.y * d.y > kSlide * kSlide) return;
    originalRay = view->screenPointToRay(engine::Input::mousePosition());
    if (!BentRayCast(originalRay, hitInfo)) return;
    gameObj = hitInfo.gameObject();
    if (!gameObj || gameObj->tag() != "LevelButton") return;
    choose(levelNamed(gameObj->parent()));
}

void BendRaycast::choose(int n) {
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub || n < 1) return;
    if (GameData::Sound_state) front::play(ap, "button_click");
    // Stored before the heart check, so the level is already selected when the heart panel opens.
    hub->setLevelNumber(n);
    GameData::current_lv = n;
    if (Commondata::HeartNumber <= 0) {
        if (engine::SceneObject* shield = front::underUiRoot("ShieldPanel")) shield->setActive(true);
        if (engine::SceneObject* heart = front::underUiRoot("PanelHeart")) heart->setActive(true);
        GameData::isPanelOpen = true;
        return;
    }
    Commondata::isGotoPlayPanel = true;
    movePlayPanelIn(front::underUiRoot("PanelPlay"));
    offerFreePet(n);
    if (engine::SceneObject* popup = offerPetAds()) startRoutine(showThis(popup));
}

void BendRaycast::showPanelAds() {
    if (engine::SceneObject* p = front::underUiRoot("PanelAds")) p->setActive(true);
}

engine::Routine BendRaycast::showThis(engine::SceneObject* p) { return movePopupIn(p, ap); }

} // namespace game
