#pragma once
// Sprite sets: every SVG file of content/art/<set>/ is one sprite named after
// the file (without ".svg").
//
// - A set is loaded on first use, all of its files at once, rasterised with
//   librsvg at their drawn (reference) pixel size times rasterScale() so that a
//   window larger than the reference stays crisp. With the null back end only
//   the sizes are read: nothing is rasterised.
// - The build rasterises every set into a packed sheet (SpriteSheetWriter);
//   given a sheet folder, a set is read from its sheet instead, in one
//   picture. A sheet that is missing, unreadable or stale (older than its
//   art, or drawn at another scale) is said in the log, once per set, and the
//   set's SVG files are rasterised as without sheets: the pixels are the same.
// - A missing set or sprite logs one warning (once per name) and answers the
//   magenta placeholder, a nominal 48 x 48 sprite, so bounds are never zero.
//   A broken SVG file is reported the same way and also gets the placeholder.
// - Sprites made at run time from RGBA pixels (downloaded pictures) are not
//   kept by the library: they live as long as someone holds them.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteSheetReader.hpp"

namespace engine {

class RenderBackend;

class SpriteLibrary {
public:
    static constexpr int kPlaceholderSize = 48;
    // Every line that says a placeholder stands in for a sprite ends so; tests
    // and the level checker fail on it.
    static constexpr const char* kPlaceholderNote = "a placeholder is shown";

    SpriteLibrary(std::shared_ptr<RenderBackend> backend, std::string artDir, float rasterScale = 1,
                  std::string sheetDir = "");

    // The sprite, or the placeholder (never null).
    SpritePtr get(const std::string& set, const std::string& name);
    // Whether the set has that sprite (loads the set; no warning).
    bool has(const std::string& set, const std::string& name);
    // The sprite names of a set, sorted (loads the set).
    std::vector<std::string> names(const std::string& set);
    // Whether the set folder exists and holds at least one sprite.
    bool hasSet(const std::string& set);

    // A sprite of the whole picture, pivot at the centre.
    SpritePtr fromImage(const Image& image, float pixelsPerUnit = kDefaultPixelsPerUnit, const std::string& name = "runtime");
    // The same from raw RGBA bytes (rows top to bottom); the placeholder when
    // the size is not positive or the buffer is too short.
    SpritePtr fromRgba(int width, int height, const uint8_t* rgba, size_t byteCount,
                       float pixelsPerUnit = kDefaultPixelsPerUnit, const std::string& name = "runtime");

    SpritePtr placeholder();
    // A 1 x 1 white sprite (solid-colour rectangles).
    SpritePtr white();

    // A sprite from an earlier back end (before a re-init) mapped to this one.
    SpritePtr resolve(const SpritePtr& sprite);
    // Whether resolve() gives the sprite itself (one of this back end's, nearly every one).
    bool resolvesToItself(const SpritePtr& sprite) const;

    // Loads the set's sheet a share at a time over the frames to come
    // (step()), where a player does not feel it, so that a panel that shows
    // it later does not load it in the frame it opens; asked for before it is
    // in, the rest is loaded at once. A set loaded already, or without a
    // sheet, is left alone.
    void preload(const std::string& set);
    // One frame's share of the sets being preloaded: about kPreloadPixels
    // pixels decoded (cutting sprites out and making their pictures counted
    // at what they cost beside that). A set asked for since
    // the last step waits for the next (the frame that asks builds a scene).
    void step();
    static constexpr long long kPreloadPixels = 8192;
    bool preloading() const { return !preloads_.empty(); }

    const std::string& artDir() const { return artDir_; }
    const std::string& sheetDir() const { return sheetDir_; }
    float rasterScale() const { return rasterScale_; }
    int loadedSetCount() const { return static_cast<int>(sets_.size()); }

private:
    struct SpriteSet {
        bool exists = false;
        std::map<std::string, SpritePtr> sprites;
    };
    SpriteSet& load(const std::string& set);
    bool loadSheet(const std::string& set, const std::vector<std::filesystem::path>& files, SpriteSet& s);
    // The art files of a set that can be loaded (a single folder name, holding some).
    std::vector<std::filesystem::path> setFiles(const std::string& set) const;
    struct Preload {
        std::string set;
        std::unique_ptr<SpriteSheetLoad> load;
        std::map<std::string, SpritePtr> made;
        std::map<std::string, SheetSprite>::iterator next; // the first not made yet (once loaded)
        bool making = false;
        bool ready = false; // asked for before the last step
    };
    // Pictures of the loaded sprites not made yet, about `pixels` of them; true once all are.
    bool makeSprites(Preload& p, long long& pixels);
    SpritePtr makeFromImage(const Image& image, Sprite::Params params);
    void warnOnce(const std::string& key, const std::string& text);

    std::shared_ptr<RenderBackend> backend_;
    std::string artDir_;
    std::string sheetDir_;
    float rasterScale_;
    std::map<std::string, SpriteSet> sets_;
    // The set and the sprite last found (a screen asks for the same few
    // over and over as its first frame resolves its sprites): a set is
    // never dropped and, once in, its sprites never change.
    struct Found {
        std::string set, name;
        SpriteSet* in = nullptr;
        SpritePtr sprite;
    } last_;
    std::vector<Preload> preloads_;
    std::set<std::string> warned_;
    SpritePtr placeholder_;
    SpritePtr white_;
};

} // namespace engine
