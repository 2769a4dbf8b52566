#include "content/scenes/BoardSceneParts.hpp"

#include <iterator>
#include <string>

#include "board/CustomAnimations.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/BoardEffectLife.hpp"
#include "content/scenes/SpriteTemplates.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/GameUIManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

namespace {

struct Look {
    const char* field;  // the CustomAnimations template field
    const char* sprite; // particles/<sprite>, or text when `text` is set
    engine::Color colour;
    float seconds;
    float grow;
    const char* text = nullptr;
};

// One look per effect: tinted particle sprites for hits and bursts, words for the praise.
const Look kLooks[] = {
    {"PieceDestroyEffect", "puff", {1, 1, 1, 0.9f}, 0.35f, 1.6f},
    {"noMoreMoves", "", {1, 0.9f, 0.3f, 1}, 1.5f, 1.1f, "No more moves!"},
    {"horizontalAnim", "shard", {1, 1, 0.8f, 1}, 0.4f, 6.0f},
    {"verticalAnim", "shard", {1, 1, 0.8f, 1}, 0.4f, 6.0f},
    {"TRBLAnim", "shard", {1, 0.9f, 0.7f, 1}, 0.4f, 5.0f},
    {"TLBRAnim", "shard", {1, 0.9f, 0.7f, 1}, 0.4f, 5.0f},
    {"starAnim", "star", {1, 0.95f, 0.4f, 1}, 0.5f, 2.0f},
    {"rainbowAnim", "ring", {0.8f, 0.5f, 1, 1}, 0.6f, 3.0f},
    {"bombAnim", "ring", {1, 0.6f, 0.2f, 1}, 0.5f, 4.0f},
    {"rockAnim", "shard", {0.6f, 0.55f, 0.5f, 1}, 0.4f, 1.8f},
    {"lockAnim", "spark", {0.85f, 0.85f, 0.9f, 1}, 0.4f, 1.8f},
    {"iceAnim", "shard", {0.7f, 0.9f, 1, 1}, 0.4f, 1.8f},
    {"shadedAnim", "puff", {0.5f, 0.4f, 0.6f, 1}, 0.4f, 1.8f},
    {"convertingAnim", "glow", {1, 1, 0.6f, 1}, 0.5f, 2.5f},
    {"treasureCollectedAnim", "star", {1, 0.85f, 0.2f, 1}, 0.6f, 2.5f},
    {"combo_nice", "", {0.4f, 0.85f, 1, 1}, 1.0f, 1.3f, "Nice!"},
    {"combo_great", "", {0.5f, 1, 0.4f, 1}, 1.0f, 1.35f, "Great!"},
    {"combo_excellent", "", {1, 0.8f, 0.2f, 1}, 1.1f, 1.4f, "Excellent!"},
    {"combo_amazing", "", {1, 0.4f, 0.8f, 1}, 1.2f, 1.5f, "Amazing!"},
    {"magic_time", "", {0.8f, 0.6f, 1, 1}, 1.2f, 1.3f, "Magic time!"},
    {"CountDownBoom", "ring", {1, 0.3f, 0.2f, 1}, 0.8f, 8.0f},
    {"CountDownBoom_match", "spark", {1, 0.5f, 0.3f, 1}, 0.4f, 2.0f},
    {"randomMonster_dead", "puff", {0.6f, 0.9f, 0.5f, 1}, 0.5f, 2.0f},
    {"hecheng_effect", "glow", {1, 1, 1, 1}, 0.4f, 2.0f},
    {"piece_lanse", "spark", {0.3f, 0.6f, 1, 1}, 0.4f, 2.0f},
    {"piece_hongse", "spark", {1, 0.3f, 0.3f, 1}, 0.4f, 2.0f},
    {"piece_lvse", "spark", {0.3f, 0.9f, 0.3f, 1}, 0.4f, 2.0f},
    {"piece_huangse", "spark", {1, 0.9f, 0.2f, 1}, 0.4f, 2.0f},
    {"piece_hese", "spark", {0.7f, 0.45f, 0.25f, 1}, 0.4f, 2.0f},
    {"piece_zise", "spark", {0.7f, 0.35f, 0.9f, 1}, 0.4f, 2.0f},
    {"plane_weihua", "shard", {0.45f, 0.28f, 0.15f, 1}, 0.4f, 1.8f},
    {"plane_bingshan", "shard", {0.6f, 0.6f, 0.6f, 1}, 0.4f, 1.8f},
    {"plane_shitouposui", "shard", {0.9f, 0.5f, 0.8f, 1}, 0.4f, 1.8f},
    {"plane_zhalan", "shard", {0.8f, 0.95f, 1, 1}, 0.4f, 1.8f},
    {"plane_yinseposui", "puff", {0.55f, 0.45f, 0.7f, 1}, 0.4f, 1.8f},
};

std::string effectPath(const char* field) { return std::string("Effects/") + field; }

// The praise's words: bold, with a dark rim that keeps them apart from the candies under them.
engine::TextStyle wordStyle() {
    engine::TextStyle s;
    s.fontSize = 40;
    s.bold = true;
    s.effect = engine::TextEffect::Outline;
    s.effectSize = 2;
    s.effectColor = engine::Color::rgb8(60, 20, 70);
    return s;
}

// The effects' sprites come in a share a frame once the game has started,
// not all at once in the frame of the first match that shows one (nor in
// the intro's frames, which draw the whole board moving). Then the words'
// font is readied at their size and each word's picture made, one a frame:
// the first praise of a level had them shaped and made in its frame.
class EffectsAhead : public engine::Component {
public:
    void update() override {
        const game::GameManager* gm = game::RunningLevel::gm.get();
        if (gm && gm->gameState == game::GameState::GamePending) return;
        // A frame whose end replaces the level has the next scene to build: the words wait for a later level.
        if (engine::Engine::get().sceneChangesAtFrameEnd()) return;
        engine::Graphics& g = engine::Graphics::get();
        if (!spritesAsked_) {
            g.sprites().preload("particles");
            spritesAsked_ = true;
            return;
        }
        if (g.sprites().preloading()) return;
        const engine::TextStyle style = wordStyle();
        if (!g.backend().drawsPixels()) return setEnabled(false);
        if (!g.text().sizeReady(style.fontSize, style.bold)) return g.text().readySize(style.fontSize, style.bold);
        while (next_ < std::size(kLooks) && !kLooks[next_].text) ++next_;
        if (next_ < std::size(kLooks)) {
            const Look& look = kLooks[next_++];
            g.prepareText(look.text, style, look.colour, {wordScale()}, false);
            return;
        }
        // The combo's count as it grows in: its first frames show it tiny
        // (drawn from its picture at a quarter of its size, set by a font of
        // that size), the later ones from its picture at its own size. The
        // two come in frames of their own.
        engine::SceneObject* combo = gm && gm->gum ? gm->gum->combotxt.get() : nullptr;
        auto* label = combo ? combo->getComponent<engine::Label>() : nullptr;
        if (!label || combo_ > kCombosAhead) return setEnabled(false);
        const std::string text = "Combo\n" + std::to_string(combo_);
        if (!comboTiny_) {
            label->prepare(text, {1.f});
        } else {
            label->prepare(text, {kTinyScale});
            ++combo_;
        }
        comboTiny_ = !comboTiny_;
    }

    // The screen units a word's text pixel first shows as: the words stand
    // at the world's root, as the board does, drawn by the camera that draws it.
    float wordScale() const {
        for (engine::Camera* camera : engine::Camera::allCameras()) {
            if (!camera->isActiveAndEnabled() || !camera->draws(*gameObject())) continue;
            const engine::Camera::ScreenProjection projection = camera->screenProjection();
            const engine::Vec3 a = projection.toScreen({0, 0, 0}), b = projection.toScreen({1, 0, 0});
            return engine::Vec2{b.x - a.x, b.y - a.y}.length() / engine::kDefaultPixelsPerUnit;
        }
        return 1;
    }

private:
    // Combos from two (the first shown) on; later ones make their pictures as they come.
    static constexpr int kCombosAhead = 8;
    static constexpr float kTinyScale = 0.01f;
    bool spritesAsked_ = false;
    size_t next_ = 0;
    int combo_ = 2;
    bool comboTiny_ = false;
};

} // namespace

void ensureBoardEffectTemplates() {
    engine::Engine& e = engine::Engine::get();
    for (const Look& look : kLooks) {
        const std::string path = effectPath(look.field);
        if (e.hasTemplate(path)) continue;
        e.registerTemplate(path, [look](engine::SceneObject* parent) {
            engine::SceneObject* o = engine::Engine::get().create(look.field, parent);
            if (look.text) {
                auto* t = o->addComponent<engine::TextMesh>(look.text);
                t->style() = wordStyle();
                t->setColor(look.colour);
                // One text pixel to one screen pixel at the board camera, over the pieces.
                t->setCharacterSize(1.0f);
                t->setSortingOrder(30);
            } else {
                o->addComponent<engine::SpriteRenderer>("particles", look.sprite)->setColor(look.colour);
            }
            o->addComponent<BoardEffectLife>(look.seconds, look.grow);
            return o;
        });
    }
}

void addBoardParts(engine::SceneObject* boardObject, game::GameManager& gm) {
    engine::Engine& e = engine::Engine::get();
    if (!e.find(game::AudioPlayer::sourceObjectName)) e.create(game::AudioPlayer::sourceObjectName)->addComponent<engine::AudioSource>();
    boardObject->addComponent<game::AudioPlayer>()->useGeneratedClips();

    ensureBoardEffectTemplates();
    boardObject->addComponent<EffectsAhead>();
    auto* fx = boardObject->addComponent<game::CustomAnimations>();
    for (const auto& [name, member] : game::CustomAnimations::templateFields()) fx->*member = effectPath(name);

    std::vector<std::string> sprites = {game::KindCatalog::spritePath("board", "tap_marker"),
                                        game::KindCatalog::spritePath("board", "hint_glow")};
    ensureSpriteTemplates(sprites);
    engine::SceneObject* marker = e.instantiate(sprites[0], boardObject);
    if (marker) {
        marker->setName("DianjiTishikuang");
        marker->transform().setLocalPosition({0, 0, -1});
        marker->setActive(false);
        gm.tapMarker = marker;
    }
    if (auto* hud = boardObject->getComponent<game::GameUIManager>(); hud && hud->suggest_panel.empty()) hud->suggest_panel = sprites[1];

    // The fly-up's template and the places it measures against, in the
    // HUD's world (screen height two units, centred).
    engine::SceneObject* flyup = e.create("FlyupSprite", boardObject);
    flyup->setLayer(engine::Layers::UI);
    flyup->addComponent<engine::UISprite>("pieces", "");
    flyup->setActive(false);
    gm.flyupSprite = flyup;
    auto place = [&](const char* name, engine::Vec3 at) {
        engine::SceneObject* o = e.create(name, boardObject);
        o->transform().setPosition(at);
        return o;
    };
    if (!gm.topTargetPos) gm.topTargetPos = place("TopTargetPos", {0, 0.85f, 0});
    if (!gm.bound_top) gm.bound_top = place("BoundTop", {0, 0.95f, 0});
    if (!gm.bound_right) gm.bound_right = place("BoundRight", {0.55f, 0, 0});
}

} // namespace content
