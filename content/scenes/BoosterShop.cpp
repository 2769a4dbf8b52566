#include "content/scenes/BoosterShop.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "boosters/LevelShopManager.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "level/CoinFormat.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/PicturesAhead.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

constexpr const char* kPanelName = "PanelShop";
constexpr const char* kSparkle = "UI/Shop/TabSparkle";
const Look kDark{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Look kGold{Color::rgb8(255, 226, 120), Color::rgb8(150, 60, 20), 2, true};
const Look kWhite{Color::white(), Color::rgb8(60, 90, 30), 2, true};
// Icons of one cell, 3 by 3, row, column, refresh (the order of ShopOffer's counts).
const char* const kIcons[5] = {"booster_hammer", "booster_bomb", "booster_row", "booster_column", "booster_refresh"};

void registerSparkle() {
    Engine& e = Engine::get();
    if (e.hasTemplate(kSparkle)) return;
    e.registerTemplate(kSparkle, [](SceneObject* parent) {
        SceneObject* o = Engine::get().create("effect_button", parent);
        o->setLayer(Layers::UI);
        auto* p = o->addComponent<ParticleSystem>("particles", "star");
        p->setSortingOrder(90);
        ParticleSettings& s = p->settings();
        s.loop = false;
        s.duration = 0.4f;
        s.rateOverTime = 0;
        s.bursts = {{0.f, 12}};
        s.startLifetime = {0.3f, 0.6f};
        s.startSpeed = {0.15f, 0.35f};
        s.startSize = {0.03f, 0.06f};
        s.startColor = {Color::rgb8(255, 245, 170), Color::rgb8(255, 200, 80)};
        s.colorAtEnd = Color(1, 1, 1, 0);
        s.shape = EmitterShape::Circle;
        s.radius = 0.03f;
        return o;
    });
}

// The coins and prices of a tab's buttons, set side by side when the tab
// first shows (a price's width decides where its coin stands), so a shop
// built ahead, or opened on one tab, lays out no price it does not show yet.
class PricesBesideCoins : public Component {
public:
    struct Row {
        Ref<UISprite> coin;
        Ref<Label> price;
        float box = 0; // all the button holds beside the coin
    };
    std::vector<Row> rows; // still to place

    void onEnable() override {
        while (!rows.empty()) placeNext();
    }

    // A share of the work of placing the first row still to place: its
    // price laid out a size a call (each a font set to a new size), then placed.
    void placeAStep() {
        const Row& r = rows.front();
        if (r.price && !r.price->layOutStep(r.price->text())) return;
        placeNext();
    }

    void placeNext() {
        const Row r = rows.front();
        rows.erase(rows.begin());
        if (!r.coin || !r.price) return;
        constexpr float coin = 24;
        const float left = -(coin + kCoinGap + std::min(r.price->printedSize().x, r.box)) / 2;
        r.coin->transform().setLocalPosition({left + coin / 2, 2, 0});
        r.price->transform().setLocalPosition({left + coin + kCoinGap + r.box / 2, 2, 0});
    }
};

// What the shop's pictures are drawn from at their sizes, made ahead.
class ShopPicturesAhead : public Component {
public:
    PicturesAhead pictures;
};

// A price button with a coin, bound to the offer of the same name. The coin
// and the price stand together in the button's middle, the same gap apart
// whatever the price's width, so a long price never runs into its coin.
void priceButton(SceneObject* parent, SceneObject* shop, const game::ShopOffer& o, Vec2 at, Vec2 size,
                 std::vector<PricesBesideCoins::Row>& rows) {
    Button* b = button(o.button, parent, "ui", "button_green", at, size, shop, o.button, {}, 3);
    constexpr float coin = 24;
    UISprite* icon = sprite("Coin", b->gameObject(), "ui", "coin_small", {0, 2}, {coin, coin}, 5);
    // All the button holds beside the coin, inside its rounded ends.
    const float box = size.x - coin - kCoinGap - 12;
    Label* price = label("Price", b->gameObject(), game::formatCoins(o.price), 20, {0, 2}, {box, 26}, 5, kWhite);
    price->setAlignment(TextAlign::Left);
    rows.push_back({icon, price, box});
}

// The boosters an offer pays: an icon and "x n" for each.
void contents(SceneObject* parent, const game::ShopOffer& o, Vec2 at, float step) {
    const int counts[5] = {o.one, o.nine, o.h, o.v, o.ref};
    float x = at.x;
    for (int k = 0; k < 5; ++k) {
        if (counts[k] <= 0) continue;
        sprite(std::string("Icon") + std::to_string(k), parent, "icons", kIcons[k], {x, at.y + 6}, {44, 44}, 3);
        label(std::string("Count") + std::to_string(k), parent, "x" + std::to_string(counts[k]), 18, {x + 10, at.y - 22},
              {44, 22}, 4, kDark);
        x += step;
    }
}

void buildPackages(SceneObject* panel, SceneObject* shop, std::vector<PricesBesideCoins::Row>& rows) {
    const auto& offers = game::LevelShopManager::offers();
    for (int i = 0; i < 3; ++i) {
        const game::ShopOffer& o = offers[size_t(i)];
        const float y = 116 - 128.f * float(i);
        SceneObject* row = node("Package" + std::to_string(i + 1), panel, {0, y});
        frame("Box", row, "panel_inner", {0, 0}, {400, 116}, 1);
        label("Name", row, i == 0 ? "Starter pack" : i == 1 ? "Big pack" : "Mega pack", 20, {-90, 40}, {200, 24}, 3, kDark);
        contents(row, o, {-160, -6}, 58);
        priceButton(row, shop, o, {124, -8}, {130, 54}, rows);
    }
}

void buildBoosterOffers(SceneObject* panel, SceneObject* shop, std::vector<PricesBesideCoins::Row>& rows) {
    const auto& offers = game::LevelShopManager::offers();
    for (size_t i = 3; i < offers.size(); ++i) {
        const game::ShopOffer& o = offers[i];
        const int row = int(i - 3) / 2, col = int(i - 3) % 2;
        SceneObject* cell = node(std::string("Offer_") + o.button, panel, {col == 0 ? -102.f : 102.f, 140 - 70.f * float(row)});
        frame("Box", cell, "panel_inner", {0, 0}, {196, 64}, 1);
        contents(cell, o, {-70, 4}, 0);
        priceButton(cell, shop, o, {30, 0}, {128, 46}, rows);
    }
}

void buildMoreCoins(SceneObject* parent, SceneObject* shop, engine::Ref<SceneObject>& out) {
    SceneObject* p = layer("MoreCoins", parent, 86); // over the shop (panel depths are absolute)
    veil("Veil", p, 0.35f, 0);
    frame("Frame", p, "dialog_frame", {0, -10}, {380, 470}, 1);
    frame("Ribbon", p, "ribbon", {0, 212}, {300, 62}, 2);
    label("Title", p, "More coins", 28, {0, 216}, {260, 40}, 3, kGold);
    label("Text", p, "Need more coins?", 22, {0, 160}, {340, 28}, 3, kDark);
    label("Hint", p, "Win levels to earn more coins!", 20, {0, 132}, {340, 26}, 3, kDark);
    const int amounts[5] = {5000, 12000, 30000, 65000, 150000};
    for (int i = 0; i < 5; ++i) {
        const float y = 80 - 56.f * float(i);
        SceneObject* row = node("Pack" + std::to_string(i + 1), p, {0, y});
        sprite("Coins", row, "ui", i < 2 ? "coin" : "coin_stack", {-120, 0}, {40, 36}, 3);
        label("Amount", row, game::formatCoins(amounts[i]), 22, {-36, 0}, {120, 28}, 3, kDark);
        button("Button_Coins_" + std::to_string(i + 1), row, "ui", "button_blue", {104, 0}, {124, 46}, shop,
               "Button_Coins_" + std::to_string(i + 1), "Soon", 3);
    }
    button("Close", p, "ui", "button_close", {166, 206}, {48, 48}, shop, "closeMoCoinsPanel", {}, 4);
    p->setActive(false);
    out = p;
}

} // namespace

SceneObject* buildBoosterShop(SceneObject* uiRoot) {
    if (!uiRoot) return nullptr;
    if (SceneObject* existing = uiRoot->findChild(kPanelName)) return existing;
    registerSparkle();
    SceneObject* shop = layer(kPanelName, uiRoot, 85);
    auto* m = shop->addComponent<game::LevelShopManager>();
    veil("Veil", shop, 0.55f, 0);
    frame("Frame", shop, "dialog_frame", {0, -6}, {452, 660}, 1);
    frame("Ribbon", shop, "ribbon", {0, 318}, {300, 66}, 2);
    label("Title", shop, "Shop", 32, {0, 322}, {240, 44}, 3, kGold);
    button("Close", shop, "ui", "button_close", {196, 300}, {50, 50}, shop, "ShopHide", {}, 4);
    SceneObject* purse = node("Coins", shop, {0, 272});
    // The count grows to the right, the coin's gap away, however many coins there are.
    sprite("Icon", purse, "ui", "coin_small", {-50, 0}, {30, 30}, 3);
    m->coinNum = label("coinNum", purse, "x0", 24, {-35 + kCoinGap + 75, 0}, {150, 30}, 3, kDark);
    m->coinNum->setAlignment(TextAlign::Left);

    const char* captions[3] = {"Packages", "Boosters", "Coins"};
    const char* methods[3] = {"ButtonPackge", "ButtonBooster", "ButtonCoins"};
    const float xs[3] = {-148, 3, 154};
    engine::Ref<SceneObject>* tabs[3] = {&m->button_package, &m->button_booster, &m->button_coins};
    for (int i = 0; i < 3; ++i)
        *tabs[i] = button(std::string("Tab_") + captions[i], shop, "ui", i == 2 ? "button_orange" : "button_blue",
                          {xs[i], 234}, {138, 48}, shop, methods[i], captions[i], 3)
                       ->gameObject();
    m->jian_tou = sprite("jian_tou", shop, "ui", "star_small", {-156, game::LevelShopManager::arrowY}, {22, 22}, 5)
                      ->gameObject();

    SceneObject* body = node("Body", shop, {0, -34});
    std::vector<PricesBesideCoins::Row> packagePrices, boosterPrices;
    m->panel_package = node("panel_package", body);
    buildPackages(m->panel_package.get(), shop, packagePrices);
    m->panel_booster = node("panel_booster", body);
    buildBoosterOffers(m->panel_booster.get(), shop, boosterPrices);
    m->panel_booster->setActive(false);
    m->panel_coins = node("panel_coins", body);
    m->panel_coins->setActive(false);
    buildMoreCoins(shop, shop, m->panel_coins1);
    m->effect_button = kSparkle;
    shop->setActive(false);
    // Hidden by now, so that neither tab places its prices before it shows.
    m->panel_package->addComponent<PricesBesideCoins>()->rows = std::move(packagePrices);
    m->panel_booster->addComponent<PricesBesideCoins>()->rows = std::move(boosterPrices);
    return shop;
}

bool layOutBoosterShopAhead(SceneObject* shop) {
    auto* m = shop ? shop->getComponent<game::LevelShopManager>() : nullptr;
    if (!m) return false;
    for (const engine::Ref<SceneObject>& tab : {m->panel_package, m->panel_booster}) {
        auto* prices = tab ? tab->getComponent<PricesBesideCoins>() : nullptr;
        if (prices && !prices->rows.empty()) {
            prices->placeAStep();
            return true;
        }
    }
    // Then the pictures, once every coin stands where it shows (a picture's
    // drawn size follows where its edges fall), the shop as it opens on its
    // packages, then its boosters' tab and the more-coins panel (the shop
    // opened for want of coins shows it at once).
    auto* ahead = shop->getComponent<ShopPicturesAhead>();
    if (!ahead) {
        ahead = shop->addComponent<ShopPicturesAhead>();
        ahead->pictures = PicturesAhead({shop, m->panel_booster.get(), m->panel_coins1.get()});
    }
    return ahead->pictures.step(PicturesAhead::kPixelsAFrame);
}

game::LevelShopManager* openBoosterShop(int tag) {
    Engine& e = Engine::get();
    SceneObject* root = e.find("UI Root");
    if (!root) root = UIRoot::create("UI Root")->gameObject();
    SceneObject* shop = buildBoosterShop(root);
    auto* m = shop ? shop->getComponent<game::LevelShopManager>() : nullptr;
    if (!m) return nullptr;
    m->ShopShow();
    if (tag != game::LevelShopManager::tag_package) m->ChangePanelAndButton(tag);
    return m;
}

} // namespace content
