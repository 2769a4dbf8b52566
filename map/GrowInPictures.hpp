#pragma once
// Panels that pop in (grown from small to their size, a little past it and
// back) drawn, while scaled, from one picture of each at rest
// (engine::SubtreePicture): one stretched quad a frame in place of each of
// their parts stretched at every size. Each picture is made while its
// panel is hidden and the map stands free, a band of rows a frame, after
// the other work ahead; at rest a panel draws itself as ever, and one that
// changed since its picture was made (a label set while it was hidden)
// draws itself while it grows, and is pictured again once hidden.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/SubtreePicture.hpp"

namespace game {

class GrowInPictures : public engine::Component {
public:
    // Whether this frame is free for a share of the making (no other work ahead, the map standing).
    std::function<bool()> mayWork;

    // `root` pops in about its own pivot, at rest at `restScale`; `apart` is drawn as ever (a veil over the screen).
    void add(engine::SceneObject* root, engine::Vec3 restScale = {1, 1, 1}, std::vector<engine::SceneObject*> apart = {});
    // The picture of `root`'s, if it was added.
    const engine::SubtreePicture* pictureOf(const engine::SceneObject* root) const;

    // A share of the making of `root`'s picture now (the other work ahead
    // has its turn); true while more is left. Switched off, it makes and draws none.
    bool step(engine::SceneObject* root, long long pixels);

    void update() override;

    // Rows a frame, each drawn twice and looked at for the opaque part: a
    // panel's share costs about as much as the other work ahead's.
    static constexpr long long kPixelsAFrame = 20'000;

private:
    struct Entry {
        std::unique_ptr<engine::SubtreePicture> picture;
        engine::Vec3 rest;
    };
    std::vector<Entry> entries_;
};

} // namespace game
