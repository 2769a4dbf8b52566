/*
 * Steps a sprite through a list of names by elapsed time. The list comes from setFrames or from
 * rebuildFrames, which picks the names with the prefix and sorts them; start fills it if needed,
 * and restart shows the first frame. update then turns time into index changes, and show puts the
 * name on the sprite. With an empty list play does not start and update does nothing.
 */
#include "platform/ui/SpriteAnimation.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/Time.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/UISprite.hpp"

namespace engine {
namespace {

// Digits compare as numbers, so frame 10 follows frame 9.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // Without leading zeros the longer run of digits is the larger number, so no
            // conversion can overflow: 007 becomes 7, shorter than 10 and thus first.
            const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
            const std::string ta = za == std::string::npos ? "" : na.substr(za);
            const std::string tb = zb == std::string::npos ? "" : nb.substr(zb);
            if (ta.size() != tb.size()) return ta.size() < tb.size();
            if (ta != tb) return ta < tb;
            i = ie, j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i, ++j;
    }
    return a.size() - i < b.size() - j;
}

} // namespace

void SpriteAnimation::setFramePrefix(const std::string& prefix) {
    prefix_ = prefix;
    rebuildFrames();
}

void SpriteAnimation::setFrames(std::vector<std::string> frames) {
    frames_ = std::move(frames);
    // Keeps the position where it can and pulls it into the new list; an empty list gives 0. The
    // sprite is not touched here.
    index_ = std::min(index_, std::max(0, frameCount() - 1));
}

void SpriteAnimation::rebuildFrames() {
    frames_.clear();
    index_ = 0;
    UISprite* s = gameObject() ? gameObject()->getComponent<UISprite>() : nullptr;
    if (!s || s->spriteSet().empty()) return;
    for (const std::string& n : Graphics::get().sprites().names(s->spriteSet()))
        if (n.compare(0, prefix_.size(), prefix_) == 0) frames_.push_back(n);
    std::sort(frames_.begin(), frames_.end(), naturalLess);
}

void SpriteAnimation::show() {
    if (frames_.empty()) return;
    if (auto* s = gameObject()->getComponent<UISprite>()) s->setSpriteName(frames_[index_]);
}

// After a non-looping run has ended this stays on the last frame for one more frame time and stops
// again; restart is the way to replay.
void SpriteAnimation::play() { playing_ = !frames_.empty(); }

void SpriteAnimation::restart() {
    index_ = 0;
    elapsed_ = 0;
    show();
    play();
}

void SpriteAnimation::stop() { playing_ = false; }

void SpriteAnimation::start() {
    if (frames_.empty() && !prefix_.empty()) rebuildFrames();
    if (playOnStart) restart();
}

void SpriteAnimation::update() {
    if (!playing_ || frames_.empty() || fps <= 0) return;
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float frameTime = 1.f / fps;
    bool changed = false;
    // At 10 fps, 0.25 s moves two frames on and keeps 0.05 s for the next update, so slow frames
    // don't slow the animation.
    while (elapsed_ >= frameTime && playing_) {
        elapsed_ -= frameTime;
        if (index_ + 1 < frameCount()) {
            ++index_;
            changed = true;
        } else if (loop) {
            index_ = 0;
            changed = true;
        } else {
            playing_ = false;
            elapsed_ = 0;
        }
    }
    if (changed) show();
}

} // namespace engine
