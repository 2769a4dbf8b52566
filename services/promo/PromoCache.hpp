#pragma once
// Where a promotion page keeps its list and pictures: the folder "promo" of
// the data folder, the list as one file and the pictures in a folder of
// their own, so that no entry of a downloaded list can name the list, the
// other page's files or anything outside (the names have passed
// isSafeIconName, and AppFiles refuses anything that leaves the data folder).
// Pictures are stored as JPEG whatever the file name says, and no larger
// than the page ever shows them: a list may name many large pictures, and
// each one shown is kept in memory at its stored size.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"
#include "platform/render/Sprite.hpp"
#include "services/promo/PromoDownload.hpp"

namespace game::promo {

class PromoCache {
public:
    // Sprites of promotion pictures: 40 pixels per unit, pivot at the centre.
    static constexpr float kPixelsPerUnit = 40.f;

    // listFile "adsMore.json", pictures in "more-icons", each `icon` + ".png",
    // at most `maxSide` pixels wide and high (larger ones are shrunk).
    PromoCache(std::string listFile, std::string pictureFolder, std::string pictureSuffix, int maxSide);

    // The list's name inside the data folder ("promo/adsMore.json").
    const std::string& listName() const { return list_; }
    bool listExists() const;
    std::optional<std::string> readList() const;
    bool writeList(const std::string& text) const;
    // Says which stored list was not used: the parser's own message does not.
    void logUnreadableList() const;

    // The picture file of an entry's "icon" value.
    std::string pictureName(const std::string& icon) const;
    // A picture is stored in two steps: its file's bytes, shrunk to the
    // largest size and encoded as JPEG (empty and `error` set on failure;
    // touches nothing but the picture, so any thread may make them), then
    // the file replaced by them (false when that failed).
    std::vector<uint8_t> storedBytes(const engine::Image& image, std::string& error) const;
    bool writePicture(const std::string& icon, const std::vector<uint8_t>& stored) const;
    // storedBytes for a download's decoding thread.
    PreparePicture preparesStored() const;
    bool removePicture(const std::string& icon) const;
    // The stored picture (shrunk as when stored), or null when it is missing or does not decode.
    std::shared_ptr<const engine::Image> loadPicture(const std::string& icon) const;
    // A sprite of the stored picture, or null.
    engine::SpritePtr sprite(const std::string& icon) const;
    // Removes the pictures of the folder whose entries are not in `keep`.
    void removePicturesExcept(const std::vector<std::string>& keep) const;

private:
    std::string list_, folder_, suffix_;
    int maxSide_;
};

} // namespace game::promo
