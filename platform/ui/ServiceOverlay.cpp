/*
 * Builds and drives a screen-wide ad panel and a toast on their own UI root. awake creates both
 * hidden and then subscribes: the ad stage calls present, which shows or hides the panel, and the
 * notice service fills waiting_. update redraws the ad countdown and swaps toasts whose time is
 * up. The overlay does not end an ad itself; closing goes to the stage, and the panel goes down
 * when present gets nothing.
 */
#include "platform/ui/ServiceOverlay.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace engine {

namespace {

// Interstitial leaves the switch for the last return, which also serves a value outside the enum.
const char* kindText(AdPlaceholder::Kind k) {
    switch (k) {
    case AdPlaceholder::Kind::Rewarded: return "Rewarded video";
    case AdPlaceholder::Kind::Video: return "Video";
    case AdPlaceholder::Kind::Interstitial: break;
    }
    return "Advertisement";
}

Label* addLabel(SceneObject* parent, const std::string& name, Vec3 at, const std::string& text, int size, Vec2 box) {
    SceneObject* o = Engine::get().create(name, parent);
    o->transform().setLocalPosition(at);
    auto* l = o->addComponent<Label>(text, size);
    l->setSize(box);
    l->setOverflow(Overflow::Shrink);
    return l;
}

} // namespace

// An overlay found in the engine is returned as it is, so repeated calls don't stack a second root
// or subscribe twice.
ServiceOverlay* ServiceOverlay::install() {
    if (auto* existing = Engine::get().findObjectOfType<ServiceOverlay>(true)) return existing;
    UIRoot* root = UIRoot::create("Service Overlay", kRootOrder);
    Engine::get().dontDestroyOnLoad(root->gameObject());
    return root->gameObject()->addComponent<ServiceOverlay>();
}

void ServiceOverlay::awake() {
    Engine& e = Engine::get();
    SceneObject* root = gameObject();

    // The ad placeholder: a dim over the whole screen that also takes every tap.
    SceneObject* panel = e.create("AdPanel", root);
    // The panel is the object's first widget, so it is the one a tap tests:
    // a tap anywhere on the dim stops here, not on the game under it.
    // Both cover the screen whatever its shape.
    auto* area = panel->addComponent<Panel>(Vec2{480, 800}, true);
    area->setRaycastTarget(true);
    area->setAnchor({.target = AnchorTarget::Screen, .stretchX = true, .stretchY = true});
    auto* dim = panel->addComponent<UISprite>("ui", "panel_inner");
    dim->setType(SpriteType::Sliced);
    dim->setBorder({24, 24, 24, 24});
    // The reference 480 by 800 plus 20 on each side, the same overhang the insets below set.
    dim->setSize({520, 840});
    // Past the edges, so the rounded corners stay off screen.
    dim->setAnchor({.target = AnchorTarget::Screen, .stretchX = true, .stretchY = true, .insetLeft = -20, .insetRight = -20,
                    .insetBottom = -20, .insetTop = -20});
    dim->setColor({0.05f, 0.02f, 0.1f, 0.85f});
    SceneObject* frame = e.create("Frame", panel);
    auto* frameSprite = frame->addComponent<UISprite>("rewards", "ad_frame");
    frameSprite->setType(SpriteType::Sliced);
    frameSprite->setBorder({40, 40, 40, 48});
    frameSprite->setSize({400, 300});
    frameSprite->setDepth(1);
    // Two lines' room, clear of the close button at the top-right corner.
    adTitle_ = addLabel(frame, "Title", {0, 80, 0}, "Advertisement", 30, {280, 60});
    adTitle_->setDepth(2);
    adCountdown_ = addLabel(frame, "Countdown", {0, -95, 0}, "", 20, {340, 30});
    adCountdown_->setDepth(2);
    SceneObject* close = e.create("Close", frame);
    close->transform().setLocalPosition({175, 125, 0});
    close->addComponent<UISprite>("ui", "button_close")->setSize({64, 64});
    close->getComponent<UISprite>()->setDepth(3);
    close->addComponent<Button>()->onClick().addListener([this] { closeAd(); });
    adPanel_ = panel;
    panel->setActive(false);

    // The toast near the bottom of the screen.
    SceneObject* toast = e.create("Toast", root);
    toast->transform().setLocalPosition({0, -300, 0});
    auto* bubble = toast->addComponent<UISprite>("ui", "panel_inner");
    bubble->setType(SpriteType::Sliced);
    bubble->setBorder({24, 24, 24, 24});
    bubble->setSize({440, 64});
    bubble->setRaycastTarget(false);
    toastLabel_ = addLabel(toast, "Text", {0, 0, 0}, "", 20, {410, 50});
    toastLabel_->setDepth(1);
    toastLabel_->setColor(Color::rgb8(90, 40, 30));
    toast_ = toast;
    toast->setActive(false);

    // Subscribing comes last: the callbacks use the panel and the labels, so these have to exist
    // before the first ad or notice can arrive.
    if (DesktopAdStage* stage = Services::adStage())
        adSubscription_ = stage->setPresenter([this](const std::optional<AdPlaceholder>& ad) { present(ad); });
    noticeSubscription_ = Services::notices().listen([this](const std::string& text) {
        waiting_.push_back(text);
        // While a toast is up the notice waits; update shows it when that toast ends.
        if (!toastShowing()) showNextToast();
    });
}

void ServiceOverlay::present(const std::optional<AdPlaceholder>& ad) {
    ad_ = ad;
    if (SceneObject* p = adPanel_.get()) p->setActive(ad.has_value());
    if (ad && adTitle_) adTitle_->setText(ad->label.empty() ? kindText(ad->kind) : ad->label);
}

void ServiceOverlay::update() {
    if (ad_ && adCountdown_) {
        // Time left is the length minus the time since the ad began, rounded up: 4.2 s shows as 5,
        // and 0 appears only when the time is used up. Without a stage the full length stays on
        // show.
        const double left = ad_->length - (Services::adStage() ? Services::adStage()->now() - ad_->since : 0);
        adCountdown_->setText("Closes in " + std::to_string(std::max(0, static_cast<int>(std::ceil(left)))) + " s");
    }
    if (toastShowing() && Time::unscaledTime() >= toastUntil_) {
        toast_->setActive(false);
        showNextToast();
    }
}

// Takes the oldest notice off the queue. Both callers make sure no toast is up, since a call in
// between would cut the current one short.
void ServiceOverlay::showNextToast() {
    if (waiting_.empty() || !toast_) return;
    toastLabel_->setText(waiting_.front());
    waiting_.pop_front();
    toast_->setActive(true);
    toastUntil_ = Time::unscaledTime() + kToastSeconds;
}

void ServiceOverlay::closeAd() {
    if (DesktopAdStage* stage = Services::adStage()) stage->close();
}

bool ServiceOverlay::adShowing() const { return adPanel_ && adPanel_->activeSelf(); }
std::string ServiceOverlay::adTitle() const { return adTitle_ ? adTitle_->text() : std::string(); }
bool ServiceOverlay::toastShowing() const { return toast_ && toast_->activeSelf(); }
// Keeps the last notice after its toast has gone, so toastShowing tells whether the text is still
// on screen.
std::string ServiceOverlay::toastText() const { return toastLabel_ ? toastLabel_->text() : std::string(); }

} // namespace engine
