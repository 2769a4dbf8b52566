/*
 * Turns a set and a sprite name into a shared sprite, loading the whole set at its first use. A
 * set comes from its sprite sheet when that can be read, otherwise from its SVG files, and stays
 * in sets_ afterwards. preload() and step() spread the sheet work over many calls, and load()
 * finishes at once whatever is still queued for the set it needs. Failed lookups give the shared
 * placeholder instead of null, with a warning given once per key. When the back end draws no
 * pixels, sprites still get their sizes but their textures are made from an empty image.
 */
#include "platform/render/SpriteLibrary.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SpriteSheetIndex.hpp"
#include "platform/render/SpriteSheetReader.hpp"
#include "platform/render/SvgRaster.hpp"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary::SpriteLibrary(std::shared_ptr<RenderBackend> backend, std::string artDir, float rasterScale, std::string sheetDir)
    : backend_(std::move(backend)),
      artDir_(std::move(artDir)),
      sheetDir_(std::move(sheetDir)),
      rasterScale_(rasterScale > 0 ? rasterScale : 1) {}

// insert() reports true only for a new key, so a sprite asked for every frame logs once. Keys are
// the set name for a missing set, set/name for a sprite and a runtime: prefix for run-time
// pictures.
void SpriteLibrary::warnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::warning(text);
}

SpritePtr SpriteLibrary::makeFromImage(const Image& image, Sprite::Params params) {
    params.texture = backend_->createTexture(image);
    return std::make_shared<Sprite>(std::move(params));
}

SpritePtr SpriteLibrary::placeholder() {
    if (placeholder_) return placeholder_;
    // Magenta with a dark border, so a missing sprite is plain to see on any background.
    const int n = kPlaceholderSize;
    // Colours are packed as 0xRRGGBBAA, so the last byte, FF, makes both the fill and the border
    // opaque.
    Image img(n, n, 0xFF00FFFFu);
    // The border is two pixels thick: with n = 48, b runs over 0 and 1 and paints rows and columns
    // 0, 1, 47 and 46.
    for (int i = 0; i < n; ++i)
        for (int b = 0; b < 2; ++b) {
            img.setPixel(i, b, 0x400040FFu);
            img.setPixel(i, n - 1 - b, 0x400040FFu);
            img.setPixel(b, i, 0x400040FFu);
            img.setPixel(n - 1 - b, i, 0x400040FFu);
        }
    Sprite::Params p;
    p.set = "";
    p.name = "placeholder";
    p.pixelWidth = n;
    p.pixelHeight = n;
    p.placeholder = true;
    placeholder_ = makeFromImage(img, std::move(p));
    return placeholder_;
}

SpritePtr SpriteLibrary::white() {
    if (white_) return white_;
    Sprite::Params p;
    p.name = "white";
    p.pixelWidth = 1;
    p.pixelHeight = 1;
    p.runtime = true;
    white_ = makeFromImage(Image(1, 1, 0xFFFFFFFFu), std::move(p));
    return white_;
}

std::vector<fs::path> SpriteLibrary::setFiles(const std::string& set) const {
    // A set name is a single folder name; anything else would read outside the art folder.
    if (set.empty() || set.find('/') != std::string::npos || set.find('\\') != std::string::npos || set == "." || set == "..")
        return {};
    const fs::path dir = fs::path(artDir_) / set;
    // The error_code overload keeps a missing or unreadable folder from throwing; it counts as a
    // set with no files.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    return SpriteSheetIndex::artFiles(dir);
}

// last_ remembers the set used most recently, so a run of lookups in one set skips the search in
// sets_. Moving to another set clears the remembered name and sprite, which belong to the old one.
SpriteLibrary::SpriteSet& SpriteLibrary::load(const std::string& set) {
    if (last_.in && set == last_.set) return *last_.in;
    if (auto it = sets_.find(set); it != sets_.end()) {
        last_.set = set, last_.in = &it->second, last_.name.clear(), last_.sprite.reset();
        return it->second;
    }
    // The entry is made before the files are looked for, so a missing set is remembered too, with
    // exists false, and the disk is not searched again at each lookup.
    SpriteSet& s = sets_[set];
    const std::vector<fs::path> files = setFiles(set);
    s.exists = !files.empty();
    if (!s.exists) return s;
    if (loadSheet(set, files, s)) return s;
    const bool pixels = backend_->drawsPixels();
    for (const fs::path& f : files) {
        const std::string name = f.stem().string();
        std::string error;
        Sprite::Params p;
        p.set = set;
        p.name = name;
        if (pixels) {
            auto img = SvgRaster::render(f.string(), rasterScale_, &error);
            // The size is read apart from the picture because the picture is scaled by
            // rasterScale_ while a sprite's size stays in reference pixels: art 48 wide at scale 2
            // gives a 96 wide texture, but pixelWidth remains 48.
            auto size = img ? SvgRaster::size(f.string(), &error) : std::nullopt;
            if (img && size) {
                p.pixelWidth = size->width;
                p.pixelHeight = size->height;
                s.sprites[name] = makeFromImage(*img, std::move(p));
                continue;
            }
        } else if (auto size = SvgRaster::size(f.string(), &error)) {
            p.pixelWidth = size->width;
            p.pixelHeight = size->height;
            p.texture = backend_->createTexture(Image());
            s.sprites[name] = std::make_shared<Sprite>(std::move(p));
            continue;
        }
        warnOnce(set + "/" + name, "The sprite '" + name + "' of the set '" + set + "' could not be read (" + error + "); " + std::string(kPlaceholderNote));
        // Storing the placeholder under the name keeps the file from being tried again; has()
        // still answers false for it.
        s.sprites[name] = placeholder();
    }
    return s;
}

// Returns false when there is no sheet to use, which sends load() on to the SVG files. s is
// changed only on success.
bool SpriteLibrary::loadSheet(const std::string& set, const std::vector<fs::path>& files, SpriteSet& s) {
    if (sheetDir_.empty()) return false;
    // One being preloaded is finished now.
    Preload p;
    auto queued = std::find_if(preloads_.begin(), preloads_.end(), [&set](const Preload& q) { return q.set == set; });
    if (queued != preloads_.end()) {
        // Taking the entry out of the queue keeps step() from working on the same set again.
        // Sprites already made and the position reached come along, so nothing is made twice.
        p = std::move(*queued);
        preloads_.erase(queued);
    } else {
        p.set = set;
        p.load = std::make_unique<SpriteSheetLoad>(sheetDir_, set, files, rasterScale_, backend_->drawsPixels());
    }
    p.load->finish();
    if (!p.load->sprites()) {
        Log::info("The sprite sheet of the set '" + set + "' is " + p.load->why() + "; its SVG files are rasterised instead");
        return false;
    }
    // A budget this large lets makeSprites() reach the end in one call, so its result needs no
    // check.
    long long all = LLONG_MAX;
    makeSprites(p, all);
    s.sprites = std::move(p.made);
    return true;
}

// Can be stopped and resumed: p.next keeps the place in the sheet and p.made the sprites so far,
// and only the first call sets p.next to the beginning. Returns true once every sprite is made.
// The budget is checked before each sprite, so the last one may take it below zero.
bool SpriteLibrary::makeSprites(Preload& p, long long& pixels) {
    auto& sheet = *p.load->sprites();
    if (!p.making) p.next = sheet.begin(), p.making = true;
    const bool drawn = backend_->drawsPixels();
    for (; p.next != sheet.end() && pixels > 0; ++p.next) {
        auto& [name, sprite] = *p.next;
        Sprite::Params params;
        params.set = p.set;
        params.name = name;
        params.pixelWidth = sprite.drawnWidth;
        params.pixelHeight = sprite.drawnHeight;
        // For example, a 256 x 256 picture costs 65536 / 16 + 256 = 4352. The fixed 256 makes even
        // tiny pictures use up budget.
        if (drawn) {
            // In pixels decoded: a picture made costs about a sixteenth of that a pixel.
            pixels -= (long long)sprite.pixels.width() * sprite.pixels.height() / 16 + 256;
            p.made[name] = makeFromImage(sprite.pixels, std::move(params));
            sprite.pixels = Image(); // its pixels are the picture's now
        } else {
            --pixels;
            params.texture = backend_->createTexture(Image());
            p.made[name] = std::make_shared<Sprite>(std::move(params));
        }
    }
    return p.next == sheet.end();
}

// Queues the set for step() to work on. A set that is already loaded or queued is left alone, and
// one without files is passed over silently, since get() gives the warning when it is really asked
// for.
void SpriteLibrary::preload(const std::string& set) {
    if (sheetDir_.empty() || sets_.count(set)) return;
    for (const Preload& q : preloads_)
        if (q.set == set) return;
    const std::vector<fs::path> files = setFiles(set);
    if (files.empty()) return;
    Preload p;
    p.set = set;
    p.load = std::make_unique<SpriteSheetLoad>(sheetDir_, set, files, rasterScale_, backend_->drawsPixels());
    preloads_.push_back(std::move(p));
}

// Works through the queue from the front under one pixel budget per call. An entry becomes ready
// only at the end of a step, so a set queued now is first worked on in the second call from here.
// Both breaks leave the front entry in place for the next call to continue.
void SpriteLibrary::step() {
    long long pixels = kPreloadPixels;
    while (!preloads_.empty() && preloads_.front().ready && pixels > 0) {
        Preload& p = preloads_.front();
        if (!p.load->step(pixels)) break;
        // A sheet that cannot be read is left to the first use, which says so and rasterises the set.
        if (p.load->sprites()) {
            if (!makeSprites(p, pixels)) break;
            // The set enters sets_ only when complete, so a lookup never sees half of it; until
            // then load() takes the queued entry over and finishes it.
            SpriteSet& s = sets_[p.set];
            s.exists = true;
            s.sprites = std::move(p.made);
        }
        // p refers to the element erased here and must not be used after this.
        preloads_.erase(preloads_.begin());
    }
    for (Preload& p : preloads_) p.ready = true;
}

SpritePtr SpriteLibrary::get(const std::string& set, const std::string& name) {
    SpriteSet& s = load(set);
    if (!s.exists) {
        warnOnce(set, "The sprite set '" + set + "' was not found; " + std::string(kPlaceholderNote));
        return placeholder();
    }
    // A repeated request for the same sprite ends here without a search by name.
    if (last_.in == &s && last_.sprite && name == last_.name) return last_.sprite;
    auto it = s.sprites.find(name);
    if (it == s.sprites.end()) {
        warnOnce(set + "/" + name, "The sprite '" + name + "' is not in the set '" + set + "'; " + std::string(kPlaceholderNote));
        return placeholder();
    }
    // Right after a first load, last_ may still point at another set, and storing this sprite
    // there would pair it with the wrong one. The next get() moves last_ to this set, and the
    // sprite is remembered then.
    if (last_.in == &s) last_.name = name, last_.sprite = it->second;
    return it->second;
}

// Loads the set if need be, but a missing set or name gives false without the warning get() would
// log.
bool SpriteLibrary::has(const std::string& set, const std::string& name) {
    SpriteSet& s = load(set);
    auto it = s.sprites.find(name);
    return it != s.sprites.end() && !it->second->isPlaceholder();
}

bool SpriteLibrary::hasSet(const std::string& set) { return load(set).exists; }

// Names whose files could not be read are listed too, as they hold a placeholder.
std::vector<std::string> SpriteLibrary::names(const std::string& set) {
    std::vector<std::string> out;
    for (auto& [name, sprite] : load(set).sprites) out.push_back(name);
    return out;
}

SpritePtr SpriteLibrary::fromImage(const Image& image, float pixelsPerUnit, const std::string& name) {
    if (image.empty()) {
        warnOnce("runtime:" + name, "The picture for the sprite '" + name + "' is empty; " + std::string(kPlaceholderNote));
        return placeholder();
    }
    Sprite::Params p;
    p.name = name;
    p.pixelWidth = image.width();
    p.pixelHeight = image.height();
    // Sprite::worldSize() divides by this, so zero and negative values are replaced. At 32 pixels
    // per unit, a 64 pixel wide picture is 2 units wide.
    p.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    p.runtime = true;
    if (!backend_->drawsPixels()) {
        p.texture = backend_->createTexture(Image());
        return std::make_shared<Sprite>(std::move(p));
    }
    return makeFromImage(image, std::move(p));
}

// The area is worked out in 64 bits, as 70000 x 70000 would overflow an int, and is limited before
// the byte count is computed. A 16 x 16 picture needs at least 1024 bytes; a longer buffer is
// accepted.
SpritePtr SpriteLibrary::fromRgba(int width, int height, const uint8_t* rgba, size_t byteCount, float pixelsPerUnit, const std::string& name) {
    if (width <= 0 || height <= 0 || !rgba || int64_t(width) * height > Image::kMaxPixels ||
        byteCount < size_t(width) * size_t(height) * 4) {
        Log::error("The pixels for the sprite '" + name + "' do not match its size " + std::to_string(width) + " x " +
                   std::to_string(height) + "; " + kPlaceholderNote);
        return placeholder();
    }
    auto img = Image::fromRGBA(width, height, rgba);
    if (!img) return placeholder();
    return fromImage(*img, pixelsPerUnit, name);
}

// A sprite without a texture is tied to no back end and stays usable; null does not count as
// resolved.
bool SpriteLibrary::resolvesToItself(const SpritePtr& sprite) const {
    return sprite && (!sprite->texture() || sprite->texture()->belongsTo(backend_.get()));
}

// Swaps a sprite held since an earlier back end for one that fits the current one. Sprites of a
// set are fetched again by set and name, which may load the set.
SpritePtr SpriteLibrary::resolve(const SpritePtr& sprite) {
    if (resolvesToItself(sprite)) return sprite;
    if (!sprite) return placeholder();
    if (sprite->isPlaceholder()) return placeholder();
    if (!sprite->set().empty()) return get(sprite->set(), sprite->name());
    // A run-time sprite of an earlier back end: its pixels are gone with it.
    return placeholder();
}

} // namespace engine
