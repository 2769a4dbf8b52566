/*
 * Draws one row of test buttons on each GUI pass and turns a press straight into a call: a scene
 * load, a wipe of the preferences, or the promotion window. A routine begun in start() polls
 * CrossPromoController::AdLoaded and latches crossShown_, which decides whether the show button
 * takes part in the row.
 */
#include "services/promo/AdsTest.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/imgui/GuiButtons.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "services/promo/CrossPromoController.hpp"

namespace game::promo {

namespace {
constexpr float kButtonWidth = 86, kButtonHeight = 44, kGap = 6, kMargin = 10;
} // namespace

bool AdsTest::allowed() { return engine::Services::settings().promoTestPanel; }

AdsTest* AdsTest::ensure() {
    if (!allowed()) return nullptr;
    // A panel made earlier is reused, so repeated calls do not stack panels on the persistent
    // object.
    if (auto found = engine::Engine::get().findObjectsOfType<AdsTest>(true); !found.empty()) return found.front();
    engine::SceneObject* holder = engine::Engine::get().create("PromoTestPanel");
    engine::Engine::get().dontDestroyOnLoad(holder);
    return holder->addComponent<AdsTest>();
}

void AdsTest::start() { startRoutine(watchCrossPromo()); }

// Once a second: shows the show button when the window's picture is ready.
engine::Routine AdsTest::watchCrossPromo() {
    while (!crossShown_) {
        if (CrossPromoController::AdLoaded) crossShown_ = true;
        engine::WaitForSeconds second(1);
        co_await second;
    }
}

void AdsTest::onImmediateGui() {
    if (!allowed()) return;
    const float y = kMargin;
    int k = 0;
    // Each call takes the next slot, at x = 10 + k * 92. The && before the first call skips it
    // entirely, so TestScene sits at 10 without the show button and at 102 with it.
    auto next = [&](const char* label) {
        const engine::Rect r{kMargin + float(k++) * (kButtonWidth + kGap), y, kButtonWidth, kButtonHeight};
        return engine::gui::button(r, label);
    };
    if (crossShown_ && next("ShowPromoWindow")) ShowPromoWindow(kShowHour);
    if (next("TestScene")) TestScene();
    if (next("AdsScene")) AdsScene();
    if (next("Back")) Back();
    if (next("Clear")) Clear();
}

void AdsTest::ShowPromoWindow(int hour) {
    if (CrossPromoController* c = CrossPromoController::Instance.get()) c->ShowPromoWindow(hour);
}

void AdsTest::TestScene() { engine::Engine::get().loadScene(1); }
void AdsTest::AdsScene() { engine::Engine::get().loadScene(2); }
void AdsTest::Back() { engine::Engine::get().loadScene(0); }

void AdsTest::Clear() {
    // The promotion's first-show mark goes too, so CanShowAds() passes again at the next start.
    engine::Prefs::deleteAll();
    engine::Log::info("AdsTest: every stored preference deleted");
}

} // namespace game::promo
