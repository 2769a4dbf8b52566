#pragma once
// Flips the UISprite on its object through a list of frames.
//
// Frames are the sprite names of the sprite's set that start with the prefix,
// in natural order ("walk2" before "walk10"), or a list given by code. Each
// frame shows for 1 / fps seconds. A looping animation starts over after its
// last frame; a non-looping one stays on the last frame and has then stopped
// (isPlaying is false). It plays from the first frame when the object starts,
// unless playOnStart is off. Scaled time drives it unless ignoreTimeScale.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {

class SpriteAnimation : public Cloneable<SpriteAnimation> {
public:
    void setFramePrefix(const std::string& prefix);
    const std::string& framePrefix() const { return prefix_; }
    void setFrames(std::vector<std::string> frames);
    const std::vector<std::string>& frames() const { return frames_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    int frameIndex() const { return index_; }

    float fps = 30;
    bool loop = true;
    bool ignoreTimeScale = false;
    bool playOnStart = true;

    void play();      // goes on from the current frame
    void restart();   // back to the first frame, playing
    void stop();      // holds the current frame
    bool isPlaying() const { return playing_; }

    void start() override;
    void update() override;

private:
    void rebuildFrames();
    void show();

    std::string prefix_;
    std::vector<std::string> frames_;
    int index_ = 0;
    float elapsed_ = 0;
    bool playing_ = false;
};

} // namespace engine
