#include "map/FrontKit.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/ShareSheet.hpp"
#include "platform/services/Services.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameData.hpp"
#include "state/VorelinData.hpp"

namespace game::front {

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
std::function<bool(int)>& fileCheck() {
    static std::function<bool(int)> check;
    return check;
}
} // namespace

bool levelAvailable(int level) {
    if (level < 1 || level > Commondata::GameTotalLevelNumber) return false;
    if (!engine::Engine::exists() || !engine::Engine::get().hasScene(std::to_string(level))) return false;
    return !fileCheck() || fileCheck()(level);
}

void setLevelFileCheck(std::function<bool(int)> check) { fileCheck() = std::move(check); }

void shareStage(int stage) {
    engine::ShareRequest r;
    r.subject = "Share to Friends";
    r.chooserTitle = "Share via...";
    r.text = "I found a Cool Match Game,the link is " + GameData::googleShareUrl + " , I was on " + std::to_string(stage) +
             " Stage. Wish play with you.Come join me!";
    engine::Services::share().share(r);
}

} // namespace game::front
