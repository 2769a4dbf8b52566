/*
 * Opens the exit panel with one of three random animations and later closes it with the matching
 * one. The drawn number selects the clip, the banner and the address text together, and is kept in
 * GameData::current_exit_animation for randomAnimation_close().
 */
#include "map/ExitRandomAnimation.hpp"

#include "platform/core/Random.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameData.hpp"

namespace game {
namespace {

// Paired by index with kClose, so both lists need the same order and length.
const char* const kOpen[] = {"exitPanel", "exitPanel1", "exitPanel2"};
const char* const kClose[] = {"exitPanel_back", "exitPanel1_back", "exitPanel2_back"};

} // namespace

void ExitRandomAnimation::randomAnimation() {
    // The number indexes kOpen directly and must stay within 0 to 2.
    const int n = engine::Random::range(0, 3);
    ChangeBannerBg(n);
    GameData::current_exit_animation = n;
    if (auto* clips = getComponent<engine::AnimationClips>()) clips->play(kOpen[n]);
    if (banner_url && size_t(n) < app_urls.size()) banner_url->setText(app_urls[size_t(n)]);
}

void ExitRandomAnimation::ChangeBannerBg(int num) {
    for (size_t i = 0; i < banners.size(); ++i)
        if (banners[i]) banners[i]->setActive(int(i) == num);
}

void ExitRandomAnimation::randomAnimation_close() {
    const int n = GameData::current_exit_animation;
    // Shared state may hold a number outside the clip list; then nothing is played.
    if (n < 0 || n > 2) return;
    if (auto* clips = getComponent<engine::AnimationClips>()) clips->play(kClose[n]);
}

} // namespace game
