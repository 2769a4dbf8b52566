#include "map/ScoreStarFromMemory.hpp"

#include "map/ButtonSprite.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/PrefsStore.hpp"
#include "platform/ui/UISprite.hpp"

namespace game {

void ScoreStarFromMemory::start() {
    static struct {
        int64_t frame = -1;
        uint64_t changes = 0;
        std::shared_ptr<const GlobalDataItem> record;
    } shared;
    const int64_t frame = engine::Time::frameCount();
    const uint64_t changes = engine::PrefsStore::changeCount();
    if (!shared.record || shared.frame != frame || shared.changes != changes) {
        shared.record = front::fetchGlobal();
        shared.frame = frame;
        shared.changes = changes;
    }
    data = shared.record;
    if (data) ShowStar();
}

void ScoreStarFromMemory::ShowStar() {
    const auto* button = getComponent<ButtonSprite>();
    const int n = button ? button->level() : 0;
    const auto& rows = *data->level_infos;
    if (n < 1 || size_t(n) > rows.size() || rows[size_t(n - 1)].empty()) return;
    const int stars = rows[size_t(n - 1)][0];
    if (stars < 0 || stars > 3) return;
    engine::Ref<engine::UISprite>* row[3] = {&stars_1, &stars_2, &stars_3};
    for (int i = 0; i < 3; ++i)
        if (*row[i]) (*row[i])->setSpriteName(i < stars ? fullStar : emptyStar);
}

} // namespace game
