#include "pets/EggSound.hpp"

#include "state/AudioPlayer.hpp"

namespace game {

namespace {
// Through the egg's own player: the egg shows outside a level too.
void playEntry(const engine::Ref<AudioPlayer>& ap, const char* name) {
    if (AudioPlayer* player = ap.get())
        if (auto* e = player->entry(name)) e->play_withoutGM(player);
}
} // namespace

EggSound::EggSound() {
    registerMethod("PlayEggSleep", std::function<void()>([this] { PlayEggSleep(); }));
    registerMethod("PlayEggShake", std::function<void()>([this] { PlayEggShake(); }));
}

void EggSound::PlayEggSleep() { playEntry(ap, "egg_sleep"); }
void EggSound::PlayEggShake() { playEntry(ap, "egg_shake"); }

} // namespace game
