/*
 * Finds or builds the panels that front screens open, and answers their shared questions about the
 * global record and the levels. State sits in function-local statics: panel recipes by name, one
 * record stamped with a frame and a store count, and the function giving level paths. A recipe
 * left by buildPanelWhenAsked waits until scenePanel runs it. What setLevelFiles stores changes
 * the answers of both levelAvailable and levelFile.
 */
#include "map/FrontKit.hpp"

#include <filesystem>
#include <map>

#include "boosters/LevelShopManager.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/PrefsStore.hpp"
#include "platform/services/ShareSheet.hpp"
#include "platform/services/Services.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameData.hpp"
#include "state/VorelinData.hpp"

namespace game::front {

engine::SceneObject* underUiRoot(const std::string& path) {
    engine::SceneObject* root = engine::Engine::get().find("UI Root");
    return root ? root->findChild(path) : nullptr;
}

namespace {

// The recipes outlive a scene, so each carries the id of the scene that left it; its closure may
// point at objects of that scene.
struct PanelWhenAsked {
    int scene;
    std::function<void()> build;
};

std::map<std::string, PanelWhenAsked>& panelsWhenAsked() {
    static std::map<std::string, PanelWhenAsked> panels;
    return panels;
}

} // namespace

// Registering a name again replaces the earlier recipe.
void buildPanelWhenAsked(const std::string& name, std::function<void()> build) {
    panelsWhenAsked()[name] = {engine::Engine::get().activeScene().id, std::move(build)};
}

engine::SceneObject* scenePanel(const std::string& name) {
    if (engine::SceneObject* built = underUiRoot(name)) return built;
    auto& panels = panelsWhenAsked();
    auto it = panels.find(name);
    if (it == panels.end()) return nullptr;
    // Taken out before it runs, so a build that asks for its own panel cannot start itself again.
    // A recipe from another scene is dropped here too.
    PanelWhenAsked asked = std::move(it->second);
    panels.erase(it);
    if (asked.scene != engine::Engine::get().activeScene().id || !asked.build) return nullptr;
    asked.build();
    return underUiRoot(name);
}

bool openShop(const engine::Ref<engine::SceneObject>& shop, int tag) {
    if (!shop) return false;
    if (auto* m = shop->getComponent<LevelShopManager>()) {
        m->ShopShow();
        // The packages tab gets no switch of its own; ShopShow alone is relied on for it.
        if (tag != LevelShopManager::tag_package) m->ChangePanelAndButton(tag);
    } else {
        shop->setActive(true);
    }
    return true;
}

void play(const engine::Ref<AudioPlayer>& player, const char* entry) {
    if (!player) return;
    if (AudioPlayer::customAudio* e = player->entry(entry)) e->play_withoutGM(player.get());
}

std::unique_ptr<GlobalDataItem> fetchGlobal() {
    if (!VorelinData::open()) return nullptr;
    bool found = false;
    auto record = VorelinData::fetch<GlobalDataItem>(DataItemKeys::global_data_global_item, &found);
    if (!found) {
        engine::Log::info(VorelinData::kFetchFailedLine);
        return nullptr;
    }
    return record;
}

namespace {
struct SharedGlobal {
    int64_t frame = -1;
    uint64_t changes = 0;
    std::shared_ptr<const GlobalDataItem> record;
};
SharedGlobal& shared() {
    static SharedGlobal one;
    return one;
}
} // namespace

std::shared_ptr<const GlobalDataItem> sharedGlobal() {
    SharedGlobal& s = shared();
    const int64_t frame = engine::Time::frameCount();
    const uint64_t changes = engine::PrefsStore::changeCount();
    // Read in frame 240 at count 7, the record serves all of that frame until a store makes the
    // count 8. A null record never counts as kept, so each call then tries the fetch again.
    if (!s.record || s.frame != frame || s.changes != changes) {
        s.record = fetchGlobal();
        s.frame = frame;
        s.changes = changes;
    }
    return s.record;
}

void shareGlobalWithNextFrame() {
    SharedGlobal& s = shared();
    s.record = fetchGlobal();
    // Stamped one frame ahead. A sharedGlobal call still in this frame sees a mismatch, reads
    // again and restamps, and the next frame then has to read for itself.
    s.frame = engine::Time::frameCount() + 1;
    s.changes = engine::PrefsStore::changeCount();
}

namespace {
std::function<std::string(int)>& filesOf() {
    static std::function<std::string(int)> pathOf;
    return pathOf;
}
} // namespace

bool levelAvailable(int level) {
    if (level < 1 || level > Commondata::GameTotalLevelNumber) return false;
    // Level scenes are named by the bare number, so level 12 needs a scene "12".
    if (!engine::Engine::exists() || !engine::Engine::get().hasScene(std::to_string(level))) return false;
    if (!filesOf()) return true;
    std::error_code ec;
    // The error_code form makes a failed file check answer false instead of throwing.
    return std::filesystem::is_regular_file(filesOf()(level), ec);
}

std::string levelFile(int level) { return filesOf() ? filesOf()(level) : std::string(); }

void setLevelFiles(std::function<std::string(int)> pathOf) { filesOf() = std::move(pathOf); }

void shareStage(int stage) {
    engine::ShareRequest r;
    r.subject = "Share to Friends";
    r.chooserTitle = "Share via...";
    r.text = "I found a Cool Match Game,the link is " + GameData::googleShareUrl + " , I was on " + std::to_string(stage) +
             " Stage. Wish play with you.Come join me!";
    engine::Services::share().share(r);
}

} // namespace game::front
